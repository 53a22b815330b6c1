/*
 * Turns a libtorrent state update into the four process-wide MyTorrentStatus values. The state
 * becomes kStateStoppedByError whenever an error has stopped the torrent.
 */
#include "download/MyTorrentStatus.h"

bool StoppedByError(const lt::torrent_status& status) {
  return status.errc || (status.flags & lt::torrent_flags::upload_mode);
}

// Integer division truncates before the cast: 999999 ppm gives 99, and only 1000000 gives 100.
double WholePercent(int progressPpm) { return static_cast<double>(progressPpm / 10000); }

void PublishTorrentStatus(const std::vector<lt::torrent_status>& statuses) {
  if (statuses.empty()) return;
  const lt::torrent_status& first = statuses.front();
  MyTorrentStatus::state = StoppedByError(first) ? kStateStoppedByError : static_cast<std::int32_t>(first.state);
  MyTorrentStatus::uploadRate = static_cast<double>(first.upload_payload_rate);
  MyTorrentStatus::downloadRate = static_cast<double>(first.download_payload_rate);
  MyTorrentStatus::progress = WholePercent(first.progress_ppm);
}

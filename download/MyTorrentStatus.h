#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include <libtorrent/torrent_status.hpp>

// What the download worker last published about the torrent, for the status strip. Process-wide,
// zero until the first status arrives and never reset. The four values are independent: a reader
// may see two consecutive updates mixed.
namespace MyTorrentStatus {
inline std::atomic<std::int32_t> state{0};     // an lt::torrent_status::state_t, or kStateStoppedByError
inline std::atomic<double> progress{0.0};      // whole percent, 0 to 100
inline std::atomic<double> downloadRate{0.0};  // payload bytes per second
inline std::atomic<double> uploadRate{0.0};    // payload bytes per second
}  // namespace MyTorrentStatus

// The state published while a disk or torrent error stops the torrent: libtorrent names no such
// state, so the strip shows it as unknown rather than as progress that is not being made.
constexpr std::int32_t kStateStoppedByError = -1;

// Whether an error stops the torrent: an error of its own, or a failed write that has left it only
// uploading (the client never asks for that mode itself).
bool StoppedByError(const lt::torrent_status& status);

// Millionths done as whole percent, truncated, so that 100 means complete.
double WholePercent(int progressPpm);

// Publishes the first entry of a state update; an empty update publishes nothing.
void PublishTorrentStatus(const std::vector<lt::torrent_status>& statuses);

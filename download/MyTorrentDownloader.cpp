#include "download/MyTorrentDownloader.h"

#include <system_error>

#include "download/MyTorrentStatus.h"

namespace {
std::atomic<bool> driverExists{false};
}  // namespace

MyTorrentDownloader& MyTorrentDownloader::Instance() {
  static MyTorrentDownloader driver;
  return driver;
}

// Set once every field, the session included, has been built.
MyTorrentDownloader::MyTorrentDownloader() { driverExists = true; }

bool MyTorrentDownloader::Exists() { return driverExists; }

bool MyTorrentDownloader::IsIdle() const { return state == kIdle; }

void MyTorrentDownloader::Start(const std::u16string& url, const std::string& directory) {
  runFlag = true;
  savePath = directory;
  torrentUrl = url;
  // An earlier worker only remains after it ended on an error; it has set the state to idle.
  if (worker.joinable()) worker.join();
  try {
    worker = std::thread(&MyTorrentDownloader::ThreadProc, this);
  } catch (const std::system_error&) {
    // No thread: the driver stays idle and the next Start tries again.
  }
}

void MyTorrentDownloader::ThreadProc(void* arg) {
  if (!arg) return;
  static_cast<MyTorrentDownloader*>(arg)->Run();
}

void MyTorrentDownloader::Pause() {
  if (state == kRunning) session.pause();
}

void MyTorrentDownloader::Resume() {
  if (session.is_paused()) session.resume();
  std::lock_guard<std::mutex> guard(errorLock);
  // The torrent is asked for only here and not kept: the driver acts on the session as a whole.
  for (const lt::torrent_handle& torrent : session.get_torrents()) {
    if (!StoppedByError(torrent.status(lt::status_flags_t{}))) continue;
    torrent.clear_error();
    torrent.unset_flags(lt::torrent_flags::upload_mode);
    // A piece can pass its hash in memory while its write fails, so the torrent checks its pieces
    // on disk again: what lies there is kept, only the rest is fetched.
    torrent.force_recheck();
    torrent.resume();
  }
  errorReported = false;
}

void MyTorrentDownloader::SetRateLimits(std::optional<int> upload, std::optional<int> download) {
  std::lock_guard<std::mutex> guard(lock);
  if (upload) {
    settings.set_int(lt::settings_pack::upload_rate_limit, *upload);
    session.apply_settings(settings);
  }
  if (download) {
    settings.set_int(lt::settings_pack::download_rate_limit, *download);
    session.apply_settings(settings);
  }
}

void MyTorrentDownloader::Shutdown() {
  runFlag = false;
  if (worker.joinable()) worker.join();
}

void MyTorrentDownloader::ShutdownIfMade() {
  if (Exists()) Instance().Shutdown();
}

MyTorrentDownloader::~MyTorrentDownloader() { Shutdown(); }

#include "download/MyTorrentDownloader.h"

#include <system_error>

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

bool MyTorrentDownloader::IsIdle() const { return state == 1; }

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
  if (state == 2) session.pause();
}

void MyTorrentDownloader::Resume() {
  if (session.is_paused()) session.resume();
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

MyTorrentDownloader::~MyTorrentDownloader() { Shutdown(); }

#include "bench/Downloaders.h"

#include <curl/curl.h>
#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/session.hpp>
#include <libtorrent/torrent_info.hpp>

#include <chrono>
#include <functional>
#include <thread>

#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr auto kGiveUp = std::chrono::minutes(10);

bool PollUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kGiveUp;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

int DownloadWithOurDriver(const std::string& url, const std::string& directory) {
  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return 1;
  MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
  driver.Start(std::u16string(url.begin(), url.end()), directory);
  // What the status strip would see, read more often than its one second.
  const bool seeding = PollUntil([] { return MyTorrentStatus::state == lt::torrent_status::seeding; });
  driver.Shutdown();
  return seeding ? 0 : 1;
}

int DownloadWithDefaultSession(const std::string& torrentFile, const std::string& directory) {
  lt::session session;
  lt::add_torrent_params params;
  params.ti = std::make_shared<lt::torrent_info>(torrentFile);
  params.save_path = directory;
  const lt::torrent_handle torrent = session.add_torrent(std::move(params));
  return PollUntil([&] { return torrent.status().state == lt::torrent_status::seeding; }) ? 0 : 1;
}

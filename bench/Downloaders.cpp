#include "bench/Downloaders.h"

#include <curl/curl.h>
#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/session.hpp>
#include <libtorrent/torrent_info.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"
#include "tests/support/Wide.h"

namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr auto kGiveUp = std::chrono::minutes(30);  // a slow swarm may take long

// Polls until `done`, then prints the moment it held on standard output, as "seeded <steady s>";
// false when it gave up waiting.
bool PollUntilSeeding(const std::function<bool()>& done) {
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    if (std::chrono::steady_clock::now() - start > kGiveUp) return false;
    std::this_thread::sleep_for(kPoll);
  }
  std::printf("seeded %.4f\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
  std::fflush(stdout);
  return true;
}

}  // namespace

int DownloadWithOurDriver(const std::string& url, const std::string& directory, const DownloadHooks& hooks) {
  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return 1;
  MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
  driver.Start(testing_support::Wide(url), directory);
  // What the status strip would see, read more often than its one second.
  const bool seeding = PollUntilSeeding([] { return MyTorrentStatus::state == lt::torrent_status::seeding; });
  if (seeding && hooks.whileSeeding) hooks.whileSeeding();
  driver.Shutdown();
  return seeding ? 0 : 1;
}

int DownloadWithDefaultSession(const std::string& torrentFile, const std::string& directory,
                               const DownloadHooks& hooks) {
  lt::session session;
  lt::add_torrent_params params;
  params.ti = std::make_shared<lt::torrent_info>(torrentFile);
  params.save_path = directory;
  const lt::torrent_handle torrent = session.add_torrent(std::move(params));
  if (!PollUntilSeeding([&] { return torrent.status().state == lt::torrent_status::seeding; })) return 1;
  if (hooks.whileSeeding) hooks.whileSeeding();
  return 0;
}

// End to end: the torrent file over HTTPS with the test CA, a real tracker, a real seeder, and the
// driver's own session downloading into a fresh folder.
#include <gtest/gtest.h>

#include <libtorrent/torrent_info.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <utility>

#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"
#include "tests/support/DriverInspector.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/Seeders.h"
#include "tests/support/TempDir.h"
#include "tests/support/TorrentFixture.h"
#include "tests/support/Tracker.h"
#include "tests/support/Wide.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

enum class Seeder { kLibtorrent, kAria2c };
void PrintTo(Seeder seeder, std::ostream* out) { *out << (seeder == Seeder::kLibtorrent ? "libtorrent" : "aria2c"); }

class FullDownload : public testing::TestWithParam<Seeder> {
 protected:
  void TearDown() override { MyTorrentDownloader::Instance().Shutdown(); }

  HookRecorder hooks;
  Tracker tracker;
  HttpsServer server;
  // Members, not locals of the test: the worker seeds from the folders and writes debug lines
  // until TearDown stops it.
  const TempDir seedParent{"seed"};
  // A save directory whose own name looks like a program: only paths inside the torrent count.
  const TempDir saveDir{"save.exe"};
  // The paths written, each with the number of torrents that the session held at that moment.
  std::mutex writtenLock;
  std::vector<std::pair<std::string, std::size_t>> written;
};

TEST_P(FullDownload, EveryFileArrivesAndOnlyProgramFilesAreLaunched) {
  // Setup.EXE lies in a folder of its own: libtorrent renames names that differ only in case.
  const std::string torrent = MakeTorrent(seedParent, "game",
                                          {{"setup.exe", 1200000},
                                           {"redist/Setup.EXE", 300000},
                                           {"bin/game.exe.config", 5000},
                                           {"data/maps/level1.pak", 2500000},
                                           {"data/readme.txt", 700}},
                                          tracker.AnnounceUrl());
  server.Serve("en.torrent", torrent);

  std::unique_ptr<LibtorrentSeeder> libtorrentSeeder;
  std::unique_ptr<AriaSeeder> ariaSeeder;
  std::string seederAddress;
  if (GetParam() == Seeder::kLibtorrent) {
    libtorrentSeeder = std::make_unique<LibtorrentSeeder>(torrent, seedParent);
    seederAddress = "127.0.0.2";
  } else {
    const fs::path torrentFile = seedParent / "game.torrent";
    std::ofstream(torrentFile, std::ios::binary) << torrent;
    ariaSeeder = std::make_unique<AriaSeeder>(torrentFile, seedParent);
    seederAddress = "127.0.0.3";
  }
  ASSERT_TRUE(tracker.WaitForAnnounceFrom(seederAddress));

  MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
  ASSERT_TRUE(driver.IsIdle());
  // The session answers in the order it was asked, so a torrent added before a line was written
  // would be counted.
  hooks.WhenDebugLine([&](const std::string& line) {
    if (line.rfind(saveDir.string() + "/", 0) != 0) return;
    const std::size_t torrents = MyTorrentDownloaderInspector::Session(driver).get_torrents().size();
    std::lock_guard<std::mutex> guard(writtenLock);
    written.emplace_back(line, torrents);
  });
  driver.Start(server.Url("/en.torrent"), saveDir.string());
  ASSERT_TRUE(WaitUntil([] {
    return MyTorrentStatus::state == lt::torrent_status::seeding && MyTorrentStatus::progress == 100.0;
  })) << "state "
      << MyTorrentStatus::state << ", progress " << MyTorrentStatus::progress;
  EXPECT_FALSE(driver.IsIdle());
  EXPECT_TRUE(hooks.Boxes().empty());

  const lt::torrent_info info(torrent, lt::from_span);
  std::vector<std::string> expectedPaths;
  for (const lt::file_index_t i : info.files().file_range()) {
    const std::string inTorrent = info.files().file_path(i);
    expectedPaths.push_back(saveDir.string() + "/" + inTorrent);
    EXPECT_EQ(ReadFile(saveDir / inTorrent), ReadFile(seedParent / inTorrent)) << inTorrent;
  }
  EXPECT_EQ(MyTorrentDownloaderInspector::FilePaths(driver), expectedPaths);

  // Every path reached the debug output, in the torrent's order, before the torrent was added.
  {
    std::lock_guard<std::mutex> guard(writtenLock);
    std::vector<std::pair<std::string, std::size_t>> expectedWritten;
    for (const std::string& path : expectedPaths) expectedWritten.emplace_back(path, 0);
    EXPECT_EQ(written, expectedWritten);
  }
  const std::vector<std::string> lines = hooks.DebugLines();
  // Whether the DHT runs is the session's answer; on loopback alone libtorrent keeps it off.
  const auto dhtLine = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line == "[DHT] After start_dht(), running: Yes" || line == "[DHT] After start_dht(), running: No";
  });
  EXPECT_NE(dhtLine, lines.end()) << testing::PrintToString(lines);

  // Each press launches the program files in the torrent's order: setup.exe and game.exe.config,
  // not Setup.EXE, and nothing for the save directory's own ".exe".
  driver.Install();
  driver.Install();
  std::vector<std::u16string> onePress;
  for (const std::string& path : expectedPaths)
    if (path.find(".exe", saveDir.string().size()) != std::string::npos) onePress.push_back(Wide(path));
  ASSERT_EQ(onePress.size(), 2u);
  std::vector<std::u16string> twoPresses = onePress;
  twoPresses.insert(twoPresses.end(), onePress.begin(), onePress.end());
  EXPECT_EQ(hooks.Launches(), twoPresses);
}

INSTANTIATE_TEST_SUITE_P(Seeders, FullDownload, testing::Values(Seeder::kLibtorrent, Seeder::kAria2c),
                         [](const testing::TestParamInfo<Seeder>& tested) {
                           return tested.param == Seeder::kLibtorrent ? std::string("FromLibtorrent")
                                                                      : std::string("FromAria2c");
                         });

}  // namespace

// Closing the main window ends the client, whatever it is doing, and a new start then shows its
// window again. The client is the real program, built with the test's loopback values, in an X
// server with a window manager, driven by real mouse and keyboard input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/Seeders.h"
#include "tests/support/TempDir.h"
#include "tests/support/TorrentFixture.h"
#include "tests/support/Tracker.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// The goal is an exit within about 2 s; the deadline only keeps a loaded machine from flaking.
constexpr auto kExitDeadline = std::chrono::seconds(15);
constexpr char kMainWindowName[] = "ZelvaneShareDLClient";
constexpr char kWorkerBoxName[] = "Error prompt";  // the English caption of "TEXT_ERROR"

// Where a person clicks, from the main window's top left corner (the window is 800 x 400).
struct Spot {
  int x;
  int y;
};
constexpr Spot kAgreementBox{25, 353};
constexpr Spot kDirectoryField{300, 266};
constexpr Spot kMainButton{722, 296};
constexpr Spot kCloseButton{774, 18};

// The clients' environment for as long as a test runs: English texts, a runtime folder of their
// own, the X server's display; the sanitizer leaves out a leak of the desktop bus library at exit
// that is not the client's.
struct ClientEnvironment {
  const TempDir runtime{"closing-runtime"};
  const ScopedEnvironment runtimeVariable{"XDG_RUNTIME_DIR", runtime.string()};
  const ScopedEnvironment language{"LANGUAGE", "en_US"};
  const ScopedEnvironment lang{"LANG", "en_US.UTF-8"};
  const ScopedEnvironment display{"QT_QPA_PLATFORM", std::nullopt};
  const ScopedEnvironment leaks{"LSAN_OPTIONS", "suppressions=" + std::string(ZELVANE_LSAN_SUPPRESSIONS)};
};

// One run of the client, from its start to the moment its main window is shown.
class Client {
 public:
  explicit Client(const std::vector<std::string>& environment = {}) {
    std::vector<std::string> argv = {"env"};
    argv.insert(argv.end(), environment.begin(), environment.end());
    argv.push_back(ZELVANE_TEST_CLIENT);
    process_ = std::make_unique<ChildProcess>(argv);
  }

  // The first shown window of this client whose whole title is `name`, or empty. Asked by process:
  // the window of a client that has just ended may still be shown for a moment.
  std::string ShownWindow(const std::string& name) const {
    const std::string found = RunProgram({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                          std::to_string(process_->pid()), "--name", "^" + name + "$"});
    return found.substr(0, found.find('\n'));
  }

  bool WaitForMainWindow() {
    std::string window;
    if (!WaitUntil([&] { return !(window = ShownWindow(kMainWindowName)).empty(); })) return false;
    const std::string geometry = RunProgram({"xdotool", "getwindowgeometry", "--shell", window});
    x_ = std::stoi(geometry.substr(geometry.find("X=") + 2));
    y_ = std::stoi(geometry.substr(geometry.find("Y=") + 2));
    return true;
  }

  // The pointer comes to the spot, from a pixel away, as a hand brings it, and clicks.
  void Click(Spot spot) const {
    const std::string x = std::to_string(x_ + spot.x);
    const std::string y = std::to_string(y_ + spot.y);
    RunProgram({"xdotool", "mousemove", "--sync", std::to_string(x_ + spot.x - 1), y, "mousemove", "--sync", x, y,
                "click", "1"});
  }

  // Ticks the agreement box, types the folder and presses Start.
  void StartDownloadInto(const fs::path& folder) const {
    Click(kAgreementBox);
    Click(kDirectoryField);
    RunProgram({"xdotool", "type", "--delay", "20", folder.string()});
    Click(kMainButton);
  }

  // Closes the main window with its title bar's button; the exit code, or -1 when the client did
  // not end within the deadline.
  int Close() {
    Click(kCloseButton);
    return process_->WaitForExit(kExitDeadline);
  }

  ChildProcess& process() { return *process_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  int x_ = 0;
  int y_ = 0;
};

// Each test starts its client once the servers it needs are up.
class Closing : public testing::Test {
 protected:
  void TearDown() override {
    // Closing left nothing behind: the next start runs and shows its window.
    Client next;
    ASSERT_TRUE(next.WaitForMainWindow());
    EXPECT_EQ(next.Close(), 0);
  }

  // A torrent of one file of `size` bytes at the first address.
  std::string ServeTorrent(std::size_t size, const std::string& trackerUrl = "") {
    const std::string torrent = MakeTorrent(seedParent, "Quillmoor", {{"data.pak", size}}, trackerUrl);
    firstHost.Serve("en.torrent", torrent);
    return torrent;
  }

  ClientEnvironment environment;
  XServer x{true};
  HttpsServer firstHost{HttpsServer::Options{"127.0.0.1", 443, true}};
  const TempDir seedParent{"closing-seed"};
  const TempDir saveDir{"closing-save"};
};

TEST_F(Closing, JustAfterStartUp) {
  Client client;
  ASSERT_TRUE(client.WaitForMainWindow());
  EXPECT_EQ(client.Close(), 0);
}

TEST_F(Closing, DuringTheWorkersFetch) {
  ServeTorrent(40000);
  firstHost.AnswerAs("/en.torrent", 2, "/drip");  // the check passes, the worker's own fetch drips
  Client client;
  ASSERT_TRUE(client.WaitForMainWindow());
  client.StartDownloadInto(saveDir);
  ASSERT_TRUE(WaitUntil([&] { return firstHost.RequestCount("/en.torrent") == 2; }));
  EXPECT_EQ(client.Close(), 0);
}

TEST_F(Closing, WhileTheWorkersBoxIsOpen) {
  ServeTorrent(40000);
  firstHost.AnswerAs("/en.torrent", 2, "/missing");  // a page that does not decode: the ") #3" box
  Client client;
  ASSERT_TRUE(client.WaitForMainWindow());
  client.StartDownloadInto(saveDir);
  ASSERT_TRUE(WaitUntil([&] { return !client.ShownWindow(kWorkerBoxName).empty(); }));
  EXPECT_EQ(client.Close(), 0);
}

TEST_F(Closing, DuringTheDownload) {
  Tracker tracker;
  const std::string torrent = ServeTorrent(16 << 20, tracker.AnnounceUrl());
  const fs::path torrentFile = seedParent / "en.torrent";
  std::ofstream(torrentFile, std::ios::binary) << torrent;
  AriaSeeder slowSeeder(torrentFile, seedParent, "127.0.0.3", 64 * 1024);
  ASSERT_TRUE(tracker.WaitForAnnounceFrom("127.0.0.3"));

  Client client;
  ASSERT_TRUE(client.WaitForMainWindow());
  client.StartDownloadInto(saveDir);
  // Data has reached the disk, and far from all of it.
  const fs::path downloaded = saveDir / "Quillmoor" / "data.pak";
  ASSERT_TRUE(WaitUntil([&] {
    struct stat info {};
    return stat(downloaded.c_str(), &info) == 0 && info.st_blocks > 0;
  }));
  EXPECT_EQ(client.Close(), 0);
}

TEST_F(Closing, WhileSeeding) {
  Tracker tracker;
  LibtorrentSeeder seeder(ServeTorrent(3 << 20, tracker.AnnounceUrl()), seedParent);
  ASSERT_TRUE(tracker.WaitForAnnounceFrom("127.0.0.2"));

  Client client;
  ASSERT_TRUE(client.WaitForMainWindow());
  client.StartDownloadInto(saveDir);
  // libtorrent tells the tracker that the download is complete as it starts to seed.
  ASSERT_TRUE(tracker.WaitForAnnounceFrom("127.0.0.1", 120000, "completed"));
  EXPECT_EQ(client.Close(), 0);
}

// The one box before any window: libcurl cannot be started, the box shows on its own, and once it
// is dismissed the client ends with 1.
TEST(StartUp, AFailedLibcurlStartShowsItsBoxAndEndsWithOne) {
  const ClientEnvironment environment;
  XServer x(true);
  // The sanitizer's runtime need not be first among the loaded libraries for this one start.
  Client client({"LD_PRELOAD=" + std::string(ZELVANE_FAILING_CURL_INIT), "ASAN_OPTIONS=verify_asan_link_order=0"});
  std::string box;
  ASSERT_TRUE(WaitUntil([&] { return !(box = client.ShownWindow("ERROR")).empty(); }));
  EXPECT_TRUE(client.ShownWindow(kMainWindowName).empty());
  RunProgram({"xdotool", "windowactivate", "--sync", box, "key", "Return"});
  EXPECT_EQ(client.process().WaitForExit(kExitDeadline), 1);
}

}  // namespace

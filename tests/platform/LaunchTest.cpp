// The program that the client launches gets only standard input, output and error: none of the
// client's descriptors, not its BitTorrent sockets, not one that lacks close-on-exec. On a desktop
// without an opener program nothing crashes, nothing waits and no child is left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <libtorrent/session.hpp>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/OpenWithDefaultApp.h"
#include "platform/ProgramPath.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/Seeders.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// How many of this process's descriptors are sockets.
int OpenSockets() {
  int sockets = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    sockets += fs::read_symlink(entry.path(), error).string().rfind("socket:", 0) == 0;
  }
  return sockets;
}

TEST(Launch, TheStartedProgramHoldsOnlyStandardInputOutputAndError) {
  // What a running client holds: a session with its sockets, and a descriptor opened without
  // close-on-exec.
  const int sockets = OpenSockets();
  lt::session session(testing_support::QuietPeerSettings("127.0.0.1"));
  ASSERT_TRUE(testing_support::WaitUntil([&] { return OpenSockets() > sockets; }));
  const int inheritable = open("/dev/null", O_RDONLY);
  ASSERT_GE(inheritable, 3);
  ASSERT_EQ(fcntl(inheritable, F_GETFD) & FD_CLOEXEC, 0);

  // The stand-in for xdg-open, first on the path, lists what it was started with.
  const testing_support::TempDir dir("launch");
  const fs::path log = dir / "descriptors";
  const testing_support::ScopedEnvironment logVariable("ZELVANE_DESCRIPTOR_LOG", log.string());
  const testing_support::ScopedEnvironment path("PATH",
                                                std::string(ZELVANE_FAKE_XDG_OPEN_DIR) + ":" + std::getenv("PATH"));

  platform::OpenWithDefaultApp(u"/games/Quillmoor/setup.exe");
  ASSERT_TRUE(testing_support::WaitUntil([&] { return fs::exists(log); }));
  std::ifstream in(log);
  std::vector<int> held;
  for (int fd; in >> fd;) held.push_back(fd);
  EXPECT_FALSE(held.empty());
  for (const int fd : held) EXPECT_LE(fd, 2) << "the launched program holds descriptor " << fd;

  close(inheritable);
}

TEST(Launch, WithoutAnOpenerReturnsAndLeavesNoChildBehind) {
  // A search path that holds no program at all.
  {
    const testing_support::TempDir empty("no-opener");
    const testing_support::ScopedEnvironment path("PATH", empty.string());
    platform::OpenWithDefaultApp(u"https://127.0.0.3/tz-463557-1-1.html");
    platform::OpenWithDefaultApp(u"/nowhere/setup.exe");
  }

  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// The program is looked up as exec would look it up: only an executable file counts, in the order
// of the search path.
TEST(ProgramSearch, FindsTheFirstExecutableFileOnThePath) {
  const testing_support::TempDir dir("program-search");
  fs::create_directories(dir / "plain");
  std::ofstream(dir / "plain" / "tool") << "not executable";
  fs::create_directories(dir / "folder" / "tool");
  fs::create_directories(dir / "found");
  std::ofstream(dir / "found" / "tool") << "#!/bin/sh\n";
  fs::permissions(dir / "found" / "tool", fs::perms::owner_all);
  const std::string path = (dir / "plain").string() + ":" + (dir / "folder").string() + ":" + (dir / "found").string();
  const testing_support::ScopedEnvironment searchPath("PATH", path);

  struct Case {
    std::string name;
    std::string found;
  };
  for (const Case& c : {Case{"tool", (dir / "found" / "tool").string()}, Case{"missing", ""},
                        Case{"/any/where/tool", "/any/where/tool"}, Case{"", ""}})
    EXPECT_EQ(platform::FindProgram(c.name), c.found) << c.name;
}

}  // namespace

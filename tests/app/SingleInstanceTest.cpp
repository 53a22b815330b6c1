// One client per user: a second start asks the first to flash and ends with 0 at once; once the
// first has ended, a start runs normally. The clients are the real program, offscreen.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/FlashRequests.h"
#include "platform/Quit.h"
#include "platform/SingleInstance.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiLoop.h"

extern char** environ;

namespace {

const std::u16string kName = u"ZelvaneShareDLClient";
// Only a bound on waiting for something that must happen, never a measure of speed.
const auto kPatience = std::chrono::seconds(30);

// A runtime folder of each test's own, so that no earlier lock or socket counts; the clients
// started run offscreen.
class SingleInstance : public testing::Test {
 protected:
  const testing_support::TempDir runtime_{"zelvane-instance"};
  const testing_support::ScopedEnvironment runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.string()};
  const testing_support::ScopedEnvironment display_{"QT_QPA_PLATFORM", "offscreen"};
};

pid_t StartClient() {
  char* argv[] = {const_cast<char*>(ZELVANE_CLIENT), nullptr};
  pid_t pid = -1;
  EXPECT_EQ(posix_spawn(&pid, ZELVANE_CLIENT, nullptr, nullptr, argv, environ), 0);
  return pid;
}

// The exit code, or -1 when the program did not end in time (it is then killed).
int WaitForExit(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

bool IsRunning(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// A client listens for flash requests once its main window exists.
bool CanConnect() {
  const std::optional<sockaddr_un> address = platform::FlashSocketAddress(kName);
  if (!address) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0;
  close(fd);
  return connected;
}

bool WaitUntilListening(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline && IsRunning(pid)) {
    if (CanConnect()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST_F(SingleInstance, SecondStartEndsWithZeroAndTheFirstIsAskedToFlash) {
  int flashes = 0;
  int secondExit = -2;
  testing_support::RunUiLoop([&] {
    // This test is the first instance.
    ASSERT_TRUE(platform::AcquireSingleInstance(kName));
    platform::ListenForFlashRequests(kName, [&] { ++flashes; });
    secondExit = WaitForExit(StartClient());
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (flashes == 0 && std::chrono::steady_clock::now() < deadline) testing_support::RunEventsFor(20);
    platform::PostQuitMessage(0);
  });
  EXPECT_EQ(secondExit, 0);
  EXPECT_EQ(flashes, 1);
}

TEST_F(SingleInstance, AStartAfterTheFirstEndedRunsNormally) {
  const pid_t first = StartClient();
  ASSERT_TRUE(WaitUntilListening(first));
  EXPECT_EQ(WaitForExit(StartClient()), 0);
  EXPECT_TRUE(IsRunning(first));
  Stop(first);

  const pid_t next = StartClient();
  EXPECT_TRUE(WaitUntilListening(next));
  EXPECT_TRUE(IsRunning(next));
  Stop(next);
}

TEST_F(SingleInstance, NobodyListeningMeansNothingToFlash) {
  platform::RequestFlash(kName);  // returns without a listener
  EXPECT_TRUE(platform::AcquireSingleInstance(kName));
  EXPECT_FALSE(platform::AcquireSingleInstance(kName));  // a second lock on the file is refused
}

}  // namespace

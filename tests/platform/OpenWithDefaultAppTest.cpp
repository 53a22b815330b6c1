// Opening a page or a file on a desktop that has no opener program: nothing crashes, nothing waits,
// and no child process is left behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/OpenWithDefaultApp.h"

namespace {

TEST(OpenWithDefaultApp, WithoutAnOpenerReturnsAndLeavesNoChildBehind) {
  // A search path that holds no program at all.
  std::string empty = "/tmp/zelvane-no-opener-XXXXXX";
  ASSERT_NE(mkdtemp(empty.data()), nullptr);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", empty.c_str(), 1);
  platform::OpenWithDefaultApp(u"https://127.0.0.3/tz-463557-1-1.html");
  platform::OpenWithDefaultApp(u"/nowhere/setup.exe");
  setenv("PATH", path.c_str(), 1);
  std::filesystem::remove(empty);

  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace

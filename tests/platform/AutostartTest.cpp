/*
 * Tests the autostart helpers against a private configuration folder. Each test points
 * XDG_CONFIG_HOME at a fresh temporary directory, so the entry lands in its autostart subfolder
 * and can be read back as text. The checks cover writing, the quoting of the Exec line, deletion,
 * and silence when the folder cannot be written, plus the executable path reported for the running
 * test binary.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Autostart.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class Autostart : public testing::Test {
 protected:
  // Built from config_, so it follows the XDG_CONFIG_HOME that the fixture set.
  fs::path Entry() const { return config_ / "autostart" / "ZelvaneShareDLClient.desktop"; }
  std::string EntryText() const {
    std::ifstream in(Entry());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // config_ must be declared before configHome_. That order builds it first, since configHome_
  // reads config_.string(), and destroys it only after the variable is restored.
  const testing_support::TempDir config_{"autostart"};
  const testing_support::ScopedEnvironment configHome_{"XDG_CONFIG_HOME", config_.string()};
};

TEST_F(Autostart, TickedWritesAnEntryThatRunsTheExecutable) {
  platform::WriteAutostartEntry("/opt/game client/ZelvaneShareDLClient");
  const std::string text = EntryText();
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=\"/opt/game client/ZelvaneShareDLClient\"\n"), std::string::npos);
}

TEST_F(Autostart, ExecQuotesWhatTheLauncherWouldInterpret) {
  // Expected lines as C++ literals: in the file, a $ or " gets two backslashes, a backslash gets
  // four, and % is doubled.
  const std::pair<std::string, std::string> cases[] = {
      {"/a/b", "Exec=\"/a/b\""},       {"/a b/c", "Exec=\"/a b/c\""},     {"/a$HOME/c", "Exec=\"/a\\\\$HOME/c\""},
      {"/a\"b", "Exec=\"/a\\\\\"b\""}, {"/a\\b", "Exec=\"/a\\\\\\\\b\""}, {"/100%/c", "Exec=\"/100%%/c\""},
  };
  for (const auto& [path, exec] : cases)
    EXPECT_NE(platform::AutostartEntryText(path).find("\n" + exec + "\n"), std::string::npos) << path;
}

TEST_F(Autostart, ClearDeletesAnEarlierEntry) {
  platform::WriteAutostartEntry("/usr/bin/client");
  ASSERT_TRUE(fs::exists(Entry()));
  platform::DeleteAutostartEntry();
  EXPECT_FALSE(fs::exists(Entry()));
  platform::DeleteAutostartEntry();  // nothing to delete: still silent
}

TEST_F(Autostart, UnwritableFolderIsSilent) {
  if (geteuid() == 0) {
    // root writes anywhere; a file where the folder should be blocks it all the same
    std::ofstream(config_ / "autostart") << "not a folder";
  } else {
    // Read and search rights without write, so creating the autostart subfolder fails.
    fs::permissions(config_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  platform::WriteAutostartEntry("/usr/bin/client");
  platform::DeleteAutostartEntry();
  // In both branches the entry never appears, and neither call may throw.
  EXPECT_FALSE(fs::exists(Entry()));
}

TEST(ExecutablePath, IsTheRunningTestProgram) {
  EXPECT_EQ(fs::path(platform::ExecutablePath()).filename(), "platform_tests");
}

}  // namespace

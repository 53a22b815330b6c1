// The rate limits that a close of the settings window hands to the driver, read back from the
// driver's settings and its real session. Each case runs in a process of its own, so the driver
// starts absent.
#include <gtest/gtest.h>

#include <Qt>

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include "download/MyTorrentDownloader.h"
#include "tests/support/DriverInspector.h"
#include "tests/support/MainWindow.h"
#include "tests/support/SettingWindowRun.h"

namespace {

using namespace testing_support;
using sp = lt::settings_pack;

// `limit` is what the driver must receive when this field's box is ticked; none means nothing is
// handed over.
struct Field {
  const char16_t* text;
  std::optional<int> limit;  // with its box ticked; never without it
};

// Each limit is the typed number times 1024, clamped to the int range. Empty text hands nothing
// over, so the driver is never created.
const Field kFields[] = {
    {u"100", 100 * 1024},
    {u"12abc", 12 * 1024},
    {u"  7", 7 * 1024},
    {u"-5", -5 * 1024},
    {u"abc", 0},
    {u"", std::nullopt},
    {u"0", 0},
    {u"2097152", std::numeric_limits<int>::max()},  // 2097152 * 1024 leaves the int range
};

// Failure messages print a Field as its quoted, narrowed text.
void PrintTo(const Field& field, std::ostream* out) {
  *out << '"' << std::string(field.text, field.text + std::char_traits<char16_t>::length(field.text)) << '"';
}

// Both fields hold the text; one box is ticked, the other clear: the upload one when the flag says.
class SettingLimits : public TempConfigHome, public testing::WithParamInterface<std::tuple<Field, bool>> {};

TEST_P(SettingLimits, CloseHandsTheTickedLimitToTheDriver) {
  const auto& [field, uploadTicked] = GetParam();
  // Only the ticked direction carries the limit; the other must stay unset.
  const std::optional<int> upload = uploadTicked ? field.limit : std::nullopt;
  const std::optional<int> download = uploadTicked ? std::nullopt : field.limit;
  WithMainWindow([&](MyUIMainForm& main) {
    MyUISettingForm* setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    // One box is ticked but both fields get the text, so the text in the clear box's field must be
    // ignored.
    Click(*setting, uploadTicked ? *setting->SwitchLimitUploadSpeed : *setting->SwitchLimitDownloadSpeed);
    TypeInto(*setting, *setting->EditLimitUploadSpeed, field.text);
    TypeInto(*setting, *setting->EditLimitDownloadSpeed, field.text);
    ASSERT_FALSE(MyTorrentDownloaderInspector::Exists());
    ASSERT_TRUE(CloseSettings(*setting));
    // The driver exists after the close exactly when a limit was handed over.
    EXPECT_EQ(MyTorrentDownloaderInspector::Exists(), field.limit.has_value());
  });
  // With no limit there is nothing to read, and calling Instance() here would create the driver.
  if (!field.limit) return;

  MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
  const sp pack = MyTorrentDownloaderInspector::Settings(driver);
  const sp session = MyTorrentDownloaderInspector::Session(driver).get_settings();
  const std::pair<int, std::optional<int>> limits[] = {{sp::upload_rate_limit, upload},
                                                       {sp::download_rate_limit, download}};
  for (const auto& [name, limit] : limits) {
    SCOPED_TRACE(name);
    // has_val shows that the unticked direction was never written to the driver's settings.
    ASSERT_EQ(pack.has_val(name), limit.has_value());
    if (limit) {
      EXPECT_EQ(pack.get_int(name), *limit);
    }
    // libtorrent keeps a negative limit as none, 0.
    EXPECT_EQ(session.get_int(name), std::max(limit.value_or(0), 0));
  }
}

std::string CaseName(const testing::TestParamInfo<SettingLimits::ParamType>& info) {
  const auto& [field, uploadTicked] = info.param;
  std::string text;
  // Letters and digits are kept and every other character becomes '_'. The index keeps names
  // unique. For example, "  7" with the upload box ticked is case 5 and is named
  // "UploadTicked___7_5".
  for (const char16_t* c = field.text; *c; ++c) text += std::isalnum(*c) ? static_cast<char>(*c) : '_';
  return std::string(uploadTicked ? "UploadTicked_" : "DownloadTicked_") + (text.empty() ? "Empty" : text) + "_" +
         std::to_string(info.index);
}

// 8 fields times 2 boxes make 16 cases.
INSTANTIATE_TEST_SUITE_P(Fields, SettingLimits, testing::Combine(testing::ValuesIn(kFields), testing::Bool()),
                         CaseName);

class SettingLimitsOnEscape : public TempConfigHome {};

TEST_F(SettingLimitsOnEscape, HandsBothLimitsToTheDriverAsTheCloseButtonDoes) {
  WithMainWindow([&](MyUIMainForm& main) {
    MyUISettingForm* setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    const std::weak_ptr<nbase::WeakFlag> life = setting->GetWeakFlag();
    Click(*setting, *setting->SwitchLimitUploadSpeed);
    Click(*setting, *setting->SwitchLimitDownloadSpeed);
    TypeInto(*setting, *setting->EditLimitUploadSpeed, u"100");
    TypeInto(*setting, *setting->EditLimitDownloadSpeed, u"250");
    // Escape closes the window without a direct call, so the test waits until the window's weak
    // flag expires.
    PressKey(Qt::Key_Escape);
    ASSERT_TRUE(RunEventsUntil([&] { return life.expired(); }));
  });
  MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
  const sp session = MyTorrentDownloaderInspector::Session(driver).get_settings();
  // Both boxes were ticked, so the session holds 100 * 1024 for upload and 250 * 1024 for
  // download.
  EXPECT_EQ(session.get_int(sp::upload_rate_limit), 100 * 1024);
  EXPECT_EQ(session.get_int(sp::download_rate_limit), 250 * 1024);
}

}  // namespace

// The settings window over the main window on Qt's offscreen platform: how it opens, the language
// options, the owner's input, and the autostart entry written or deleted when it closes.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Autostart.h"
#include "platform/UserLanguage.h"
#include "tests/support/FourLanguages.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/MainWindow.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/SettingWindowRun.h"
#include "text/MyLanguageTable.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using Option = ui::OptionTemplate<ui::Control>;

// Reads the table for the language current when it is called.
std::u16string Text(const char16_t* id) { return MyLanguageTable::Instance().GetText(id); }

// The option of each code, in the order of kLanguages.
std::vector<Option*> Options(const MyUISettingForm& setting) {
  // The order must match kLanguages, because index i pairs an option with kLanguages[i].
  return {setting.SwitchSimpleChinese, setting.SwitchTraditionalChinese, setting.SwitchEnglish, setting.SwitchJapanese};
}

// Returns nullptr when no entry of kLanguages has that code.
Option* OptionOf(const MyUISettingForm& setting, const char16_t* code) {
  for (size_t i = 0; i < std::size(kLanguages); ++i)
    if (std::u16string(kLanguages[i].code) == code) return Options(setting)[i];
  return nullptr;
}

// Expects exactly the option whose code matches to be selected and every other one clear.
void ExpectSelectedOnly(const MyUISettingForm& setting, const char16_t* code) {
  for (size_t i = 0; i < std::size(kLanguages); ++i)
    EXPECT_EQ(Options(setting)[i]->IsSelected(), std::u16string(kLanguages[i].code) == code) << i;
}

void ExpectCaptionsInTheCurrentLanguage(const MyUISettingForm& setting) {
  EXPECT_EQ(setting.TextLanguageSetting->GetText(), Text(u"TEXT_LANGUAGE_SETTING"));
  EXPECT_EQ(setting.TextDownloadSetting->GetText(), Text(u"TEXT_DOWNLOAD_SETTING"));
  EXPECT_EQ(setting.TextLimitUploadSpeed->GetText(), Text(u"TEXT_LIMIT_UPLOAD_SETTING"));
  EXPECT_EQ(setting.TextLimitDownloadSpeed->GetText(), Text(u"TEXT_LIMIT_DOWNLOAD_SETTING"));
  EXPECT_EQ(setting.TextOtherSetting->GetText(), Text(u"TEXT_OTHER_SETTING"));
  EXPECT_EQ(setting.TextAutorun->GetText(), Text(u"TEXT_AUTORUN_SETTING"));
}

// A settings window must open with both limit boxes and the autorun box clear and both limit
// fields empty.
void ExpectEverythingClear(const MyUISettingForm& setting) {
  EXPECT_FALSE(setting.SwitchLimitUploadSpeed->IsSelected());
  EXPECT_FALSE(setting.SwitchLimitDownloadSpeed->IsSelected());
  EXPECT_FALSE(setting.SwitchAutorun->IsSelected());
  EXPECT_EQ(setting.EditLimitUploadSpeed->GetText(), u"");
  EXPECT_EQ(setting.EditLimitDownloadSpeed->GetText(), u"");
}

// The centre of the frame, compared between the two windows to check that the settings window
// opens centred over the main one.
QPoint Centre(const ui::Window& window) { return static_cast<QWidget*>(window.GetHWND())->frameGeometry().center(); }

// Runs under TempConfigHome, so autostart entries land in a temporary config home.
class SettingWindow : public TempConfigHome {};

class SettingWindowLanguage : public TempConfigHome, public testing::WithParamInterface<Language> {
 protected:
  // The hook is installed after the base SetUp and cleared before the base TearDown, so it lives
  // only inside the temporary home.
  void SetUp() override {
    TempConfigHome::SetUp();
    platform::SetUserLanguageHook([] { return GetParam().langId; });
  }
  void TearDown() override {
    platform::SetUserLanguageHook(nullptr);
    TempConfigHome::TearDown();
  }
};

TEST_P(SettingWindowLanguage, OpensOverTheDisabledMainWindowWithOnlyTheUsersLanguageSelected) {
  HookRecorder hooks;
  WithMainWindow([&](MyUIMainForm& main) {
    // A marker text that only a language rewrite would replace.
    main.TextBitTorrentRate->SetText(u"live rates");
    // The window is opened twice, so the second opening must not show what the first one ticked or
    // typed.
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(opening);
      MyUISettingForm* setting = OpenSettings(main);
      ASSERT_NE(setting, nullptr);
      EXPECT_EQ(setting->ParentForm, &main);
      EXPECT_EQ(setting->GetOwner(), &main);
      EXPECT_EQ(setting->GetWindowText(), u"");
      EXPECT_EQ(Centre(*setting), Centre(main));
      ExpectSelectedOnly(*setting, GetParam().code);
      ExpectCaptionsInTheCurrentLanguage(*setting);
      ExpectEverythingClear(*setting);
      // Opening raised no event: the language and the main window's texts are as they were.
      EXPECT_EQ(Text(u"LANGUAGE_NAME"), GetParam().code);
      EXPECT_EQ(main.TextBitTorrentRate->GetText(), u"live rates");

      // The main window takes no clicks meanwhile, so no second settings window opens.
      EXPECT_FALSE(main.IsWindowEnabled());
      // The disabled main window ignores this click, so the open settings window stays the only
      // one.
      Click(main, *main.ButtonOpenSetting);
      EXPECT_EQ(OpenSettingWindows(), std::vector<ui::Window*>{setting});

      // What is ticked and typed now is gone at the next opening; none of it sets a limit.
      Click(*setting, *setting->SwitchLimitUploadSpeed);
      Click(*setting, *setting->SwitchAutorun);
      TypeInto(*setting, *setting->EditLimitDownloadSpeed, u"5");
      // After a close, the main window is enabled again and in front.
      ASSERT_TRUE(CloseSettings(*setting));
      EXPECT_TRUE(main.IsWindowEnabled());
      EXPECT_EQ(ui::Window::GetForegroundWindow(), main.GetHWND());
    }
  });
  // No message box appears while opening or closing.
  EXPECT_TRUE(hooks.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, SettingWindowLanguage, testing::ValuesIn(kLanguages), LanguageCaseName);

class SettingWindowPick : public TempConfigHome, public testing::WithParamInterface<Language> {};

TEST_P(SettingWindowPick, RewritesBothWindowsDuringADownloadAndStaysPicked) {
  // Takes no code: it only restores the language afterwards, since the settings window makes the
  // pick.
  const ScopedLanguage picked;  // by the settings window
  WithMainWindow([&](MyUIMainForm& main) {
    MyUISettingForm* setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    Option* option = OptionOf(*setting, GetParam().code);
    // Twice: a click on the option already selected rewrites the same texts again.
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE(click);
      // The main window as the status refresh leaves it while a download runs.
      main.ControllerState = MyUIMainForm::kPause;
      main.ProgressDownload->SetValue(42);
      main.TextDownloadBuffer->SetText(u"live progress");
      main.TextBitTorrentState->SetText(u"live state");
      main.TextBitTorrentRate->SetText(u"live rates");
      // Clicking the option sets the language and rewrites both windows. The main window's live
      // values fall back to a fresh window's: progress 0, " (0%)", the ready state and 0b/s rates.
      // The button text still follows kPause.
      Click(*setting, *option);
      EXPECT_EQ(Text(u"LANGUAGE_NAME"), GetParam().code);
      ExpectSelectedOnly(*setting, GetParam().code);
      ExpectCaptionsInTheCurrentLanguage(*setting);
      EXPECT_EQ(main.TextTitleBar->GetText(), Text(u"TEXT_TITLEBAR"));
      EXPECT_EQ(main.ButtonController->GetText(), Text(u"TEXT_BUTTON_CONTROLLER_PAUSE"));
      EXPECT_EQ(main.ProgressDownload->GetValue(), 0);
      EXPECT_EQ(main.TextDownloadBuffer->GetText(), Text(u"TEXT_DOWNLOAD_BUFFER") + u" (0%)");
      EXPECT_EQ(main.TextBitTorrentState->GetText(), Text(u"TEXT_BITTORRENT_STATE") + Text(u"TEXT_STATE_READY"));
      EXPECT_NE(main.TextBitTorrentRate->GetText().find(u"0b/s"), std::u16string::npos);
    }
    // Restores kStart before the windows close.
    main.ControllerState = MyUIMainForm::kStart;
    ASSERT_TRUE(CloseSettings(*setting));

    // A fresh settings window still selects the picked option, so the pick outlives the window
    // that made it.
    setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    ExpectSelectedOnly(*setting, GetParam().code);
    ASSERT_TRUE(CloseSettings(*setting));
  });
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, SettingWindowPick, testing::ValuesIn(kLanguages), LanguageCaseName);

TEST_F(SettingWindow, EnglishCaptionsAreTheCataloguesOwn) {
  // Literal English strings are compared, together with the window class name.
  const ScopedLanguage english(u"ENG");
  WithMainWindow([&](MyUIMainForm& main) {
    MyUISettingForm* setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->GetWindowClassName(), u"ZelvaneShareDLClientSetting");
    EXPECT_EQ(setting->TextLanguageSetting->GetText(), u"Language Settings");
    EXPECT_EQ(setting->TextDownloadSetting->GetText(), u"Download Settings");
    EXPECT_EQ(setting->TextLimitUploadSpeed->GetText(), u"Limit upload speed");
    EXPECT_EQ(setting->TextLimitDownloadSpeed->GetText(), u"Limit download speed");
    EXPECT_EQ(setting->TextOtherSetting->GetText(), u"Other settings");
    EXPECT_EQ(setting->TextAutorun->GetText(), u"Automatic operation after startup");
    ASSERT_TRUE(CloseSettings(*setting));
  });
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Closes one settings window with the autostart box as `ticked` says.
void CloseWithAutostart(bool ticked) {
  WithMainWindow([&](MyUIMainForm& main) {
    MyUISettingForm* setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    if (ticked) Click(*setting, *setting->SwitchAutorun);
    ASSERT_EQ(setting->SwitchAutorun->IsSelected(), ticked);
    ASSERT_TRUE(CloseSettings(*setting));
    EXPECT_TRUE(main.IsWindowEnabled());
  });
}

// The entry must equal AutostartEntryText for this executable, and its Exec line must hold the
// path in double quotes.
TEST_F(SettingWindow, AutostartTickedWritesAnEntryThatRunsThisExecutable) {
  // The build puts this program in a folder with a blank, which the entry must quote.
  const std::string executable = platform::ExecutablePath();
  // Asserted first, because without a blank in the path the quoting check would prove nothing.
  ASSERT_NE(executable.find(' '), std::string::npos) << executable;
  CloseWithAutostart(true);
  const std::string entry = ReadFile(AutostartEntry());
  EXPECT_EQ(entry, platform::AutostartEntryText(executable));
  EXPECT_NE(entry.find("\nExec=\"" + executable + "\"\n"), std::string::npos) << entry;
}

TEST_F(SettingWindow, AutostartClearDeletesAnEntryWrittenEarlier) {
  CloseWithAutostart(true);
  ASSERT_TRUE(fs::exists(AutostartEntry()));
  // A close with the box clear removes the entry that the earlier close wrote.
  CloseWithAutostart(false);
  EXPECT_FALSE(fs::exists(AutostartEntry()));
}

TEST_F(SettingWindow, AutostartInAnUnwritableFolderIsSilent) {
  // Even root cannot make a folder where a file stands.
  std::ofstream(configHome / "autostart") << "not a folder";
  HookRecorder hooks;
  CloseWithAutostart(true);
  CloseWithAutostart(false);
  EXPECT_TRUE(fs::is_regular_file(configHome / "autostart"));
  // Both closes finish without a message box and leave the blocking file as it was.
  EXPECT_TRUE(hooks.Boxes().empty());
}

}  // namespace

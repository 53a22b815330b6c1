// Both windows driven from the keyboard on Qt's offscreen platform: every control in the Tab order,
// the windows' own handlers run by Space and Enter, Escape applying the settings with the focus
// going back where it was, and presses dragged off every clickable control doing nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/AnsweredFolderChooser.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/MainWindow.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/SettingWindowRun.h"
#include "tests/support/WindowControls.h"
#include "text/MyLanguageTable.h"

namespace {

using namespace testing_support;

std::u16string Text(const char16_t* id) { return MyLanguageTable::Instance().GetText(id); }

// The names that `count` presses of Tab (or Shift+Tab) give the focus to, one by one.
std::vector<std::u16string> TabWalk(const ui::Window& window, size_t count, bool backwards = false) {
  std::vector<std::u16string> names;
  for (size_t i = 0; i < count; ++i) {
    PressKey(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    names.push_back(FocusName(window));
  }
  return names;
}

class WindowKeyboard : public TempConfigHome {};

TEST_F(WindowKeyboard, TabReachesEveryControlOfBothWindowsInLayoutOrder) {
  WithMainWindow([&](MyUIMainForm& main) {
    // The window opens with the caret in the directory field.
    ASSERT_EQ(FocusName(main), u"EditSelectDirectory");
    EXPECT_EQ(TabWalk(main, 9),
              (std::vector<std::u16string>{u"LinkSelectDirectory", u"CheckboxProtocol", u"TextEndUserProtocol",
                                           u"TextUserPrivacyProtocol", u"ButtonController", u"ButtonOpenSetting",
                                           u"minbtn", u"closebtn", u"EditSelectDirectory"}));
    EXPECT_EQ(TabWalk(main, 3, true), (std::vector<std::u16string>{u"closebtn", u"minbtn", u"ButtonOpenSetting"}));

    // The settings window opens from the keyboard too.
    PressKey(Qt::Key_Space);
    MyUISettingForm* setting = OpenedSettings();
    ASSERT_NE(setting, nullptr);
    ASSERT_EQ(FocusName(*setting), u"EditLimitUploadSpeed");
    EXPECT_EQ(
        TabWalk(*setting, 10),
        (std::vector<std::u16string>{u"SwitchLimitDownloadSpeed", u"EditLimitDownloadSpeed", u"SwitchAutorun",
                                     u"closebtn", u"SwitchSimpleChinese", u"SwitchTraditionalChinese", u"SwitchEnglish",
                                     u"SwitchJapanese", u"SwitchLimitUploadSpeed", u"EditLimitUploadSpeed"}));
    ASSERT_TRUE(CloseSettings(*setting));
  });
}

TEST_F(WindowKeyboard, SpaceAndEnterRunTheMainWindowsOwnHandlers) {
  HookRecorder hooks;
  const AnsweredFolderChooser chooser(u"/srv/games");
  WithMainWindow([&](MyUIMainForm& main) {
    // The main button checks the agreement first, then the folder, as for a click.
    ASSERT_TRUE(TabTo(main, *main.ButtonController));
    PressKey(Qt::Key_Return);
    ASSERT_TRUE(TabTo(main, *main.CheckboxProtocol));
    PressKey(Qt::Key_Space);
    EXPECT_TRUE(main.CheckboxProtocol->IsSelected());
    ASSERT_TRUE(TabTo(main, *main.ButtonController));
    PressKey(Qt::Key_Enter);
    const std::vector<RecordedBox> boxes = hooks.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, Text(u"NEED_ACCEPT_CONTRACT"));
    EXPECT_EQ(boxes[1].text, Text(u"NEED_SELECT_DIRECTORY"));
    EXPECT_EQ(boxes[1].owner, main.GetHWND());

    ASSERT_TRUE(TabTo(main, *main.TextEndUserProtocol));
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(hooks.Launches(), (std::vector<std::u16string>{u"https://127.0.0.3/tz-463557-1-1.html",
                                                             u"https://127.0.0.4/Privacy.html"}));

    ASSERT_TRUE(TabTo(main, *main.LinkSelectDirectory));
    PressKey(Qt::Key_Space);
    EXPECT_EQ(chooser.Calls(), 1);
    EXPECT_EQ(main.EditSelectDirectory->GetText(), u"/srv/games");
  });
}

// Where the focus is in the main window when the settings window opens over it.
enum class FocusAt { kFieldCaret, kCheckbox };

class SettingsEscape : public TempConfigHome, public testing::WithParamInterface<FocusAt> {};

TEST_P(SettingsEscape, AppliesTheSettingsAndGivesTheFocusBackWhereItWas) {
  HookRecorder hooks;
  WithMainWindow([&](MyUIMainForm& main) {
    auto* field = static_cast<QLineEdit*>(main.EditSelectDirectory->NativeField());
    if (GetParam() == FocusAt::kFieldCaret) {
      TypeInto(main, *main.EditSelectDirectory, u"/srv/gmes");
      for (int i = 0; i < 3; ++i) PressKey(Qt::Key_Left);
      ASSERT_EQ(field->cursorPosition(), 6);
    } else {
      ASSERT_TRUE(TabTo(main, *main.CheckboxProtocol));
    }
    // With the mouse, which leaves the focus where it was.
    MyUISettingForm* setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    const std::weak_ptr<nbase::WeakFlag> life = setting->GetWeakFlag();
    ASSERT_TRUE(TabTo(*setting, *setting->SwitchAutorun));
    PressKey(Qt::Key_Space);
    PressKey(Qt::Key_Escape);
    ASSERT_TRUE(RunEventsUntil([&] { return life.expired(); }));

    // The close handler ran: the entry is written and the main window takes input again.
    EXPECT_TRUE(std::filesystem::exists(AutostartEntry()));
    EXPECT_TRUE(main.IsWindowEnabled());
    ASSERT_TRUE(RunEventsUntil([&] { return ui::Window::GetForegroundWindow() == main.GetHWND(); }));
    if (GetParam() == FocusAt::kFieldCaret) {
      EXPECT_EQ(QApplication::focusWidget(), field);
      EXPECT_EQ(field->cursorPosition(), 6);
      EXPECT_FALSE(field->hasSelectedText());
      PressKey(Qt::Key_A);
      EXPECT_EQ(main.EditSelectDirectory->GetText(), u"/srv/games");
    } else {
      EXPECT_EQ(FocusName(main), u"CheckboxProtocol");
      EXPECT_EQ(QApplication::focusWidget(), Surface(main));
      PressKey(Qt::Key_Space);
      EXPECT_TRUE(main.CheckboxProtocol->IsSelected());
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Focus, SettingsEscape, testing::Values(FocusAt::kFieldCaret, FocusAt::kCheckbox),
                         [](const testing::TestParamInfo<FocusAt>& tested) {
                           return tested.param == FocusAt::kFieldCaret ? "FieldCaret" : "Checkbox";
                         });

// Presses the left button on `control`, moves off it and lets go just beyond its corner.
void DragOff(ui::Window& window, const ui::Control& control) {
  const ui::UiRect& r = control.GetPos();
  PressAndDrag(window, control, {{r.right + 2, r.bottom + 2}});
  // Also what the kit queues, such as a close.
  ASSERT_TRUE(RunEventsQueuedSoFar());
}

TEST_F(WindowKeyboard, APressDraggedOffAnyClickableControlOfEitherWindowDoesNothing) {
  HookRecorder hooks;
  const AnsweredFolderChooser chooser(u"/srv/games");
  WithMainWindow([&](MyUIMainForm& main) {
    for (const char16_t* name :
         {u"LinkSelectDirectory", u"CheckboxProtocol", u"TextEndUserProtocol", u"TextUserPrivacyProtocol",
          u"ButtonController", u"ButtonOpenSetting", u"minbtn", u"closebtn"}) {
      SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
      DragOff(main, *main.FindControl(name));
      EXPECT_EQ(chooser.Calls(), 0);
      EXPECT_FALSE(main.CheckboxProtocol->IsSelected());
      EXPECT_TRUE(hooks.Launches().empty());
      EXPECT_TRUE(hooks.Boxes().empty());
      EXPECT_TRUE(OpenSettingWindows().empty());
      EXPECT_FALSE(Surface(main)->isMinimized());
      EXPECT_TRUE(Surface(main)->isVisible());
    }

    const ScopedLanguage japanese(u"JPN");
    MyUISettingForm* setting = OpenSettings(main);
    ASSERT_NE(setting, nullptr);
    const std::weak_ptr<nbase::WeakFlag> life = setting->GetWeakFlag();
    for (ui::Control* control : std::vector<ui::Control*>{
             setting->SwitchSimpleChinese, setting->SwitchTraditionalChinese, setting->SwitchEnglish,
             setting->SwitchLimitUploadSpeed, setting->SwitchLimitDownloadSpeed, setting->SwitchAutorun,
             setting->FindControl(u"closebtn")}) {
      SCOPED_TRACE(std::string(control->GetName().begin(), control->GetName().end()));
      DragOff(*setting, *control);
      EXPECT_EQ(Text(u"LANGUAGE_NAME"), u"JPN");
      EXPECT_TRUE(setting->SwitchJapanese->IsSelected());
      EXPECT_FALSE(setting->SwitchEnglish->IsSelected());
      EXPECT_FALSE(setting->SwitchLimitUploadSpeed->IsSelected());
      EXPECT_FALSE(setting->SwitchLimitDownloadSpeed->IsSelected());
      EXPECT_FALSE(setting->SwitchAutorun->IsSelected());
      EXPECT_FALSE(life.expired());
    }
    ASSERT_TRUE(CloseSettings(*setting));
  });
}

}  // namespace

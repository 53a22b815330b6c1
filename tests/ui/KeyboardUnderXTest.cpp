// The keyboard and the mouse on both windows under a real X server with openbox, driven with real X
// input from xdotool: Tab and Space tick the agreement box, Escape applies the settings and gives
// the directory field its caret back, and a press dragged off the folder button opens no chooser.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderChooser.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/MainWindow.h"
#include "tests/support/SettingWindowRun.h"
#include "tests/support/XServer.h"

namespace {

using namespace testing_support;

// Each case has a display and a window manager of its own.
class KeyboardUnderX : public TempConfigHome {
 protected:
  void SetUp() override {
    TempConfigHome::SetUp();
    UseXDisplay();
    // Never a real chooser, which would wait for a person.
    platform::SetFolderChooserHook([this](platform::WindowHandle) {
      ++chooserCalls;
      return std::optional<std::u16string>();
    });
  }
  void TearDown() override {
    platform::SetFolderChooserHook(nullptr);
    TempConfigHome::TearDown();
  }

  XServer x{true};
  int chooserCalls = 0;
};

// xdotool with these arguments; it sends its input through the X server's test extension, as a
// keyboard and a mouse would.
void XInput(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  int code = -1;
  RunProgram(arguments, &code);
  ASSERT_EQ(code, 0);
}

// The middle of `control` on the screen, as "x", "y" for xdotool.
std::vector<std::string> ScreenMiddle(ui::Window& window, const ui::Control& control) {
  RepaintNow(window);
  const ui::UiRect& r = control.GetPos();
  const QPoint at = static_cast<QWidget*>(window.GetHWND())->mapToGlobal(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  return {std::to_string(at.x()), std::to_string(at.y())};
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(KeyboardUnderX, TabAndSpaceReachAndTickTheAgreementBox) {
  WithMainWindow([&](MyUIMainForm& main) {
    ASSERT_EQ(main.GetFocusedControl(), main.EditSelectDirectory);
    XInput({"key", "Tab", "Tab", "space"});
    EXPECT_TRUE(RunEventsUntil([&] { return main.CheckboxProtocol->IsSelected(); }));
    EXPECT_EQ(main.GetFocusedControl(), main.CheckboxProtocol);
    XInput({"key", "shift+Tab"});
    EXPECT_TRUE(RunEventsUntil([&] { return main.GetFocusedControl() == main.LinkSelectDirectory; }));
    EXPECT_TRUE(main.CheckboxProtocol->IsSelected());
  });
  EXPECT_EQ(chooserCalls, 0);
}

TEST_F(KeyboardUnderX, EscapeAppliesTheSettingsAndTheFieldKeepsItsCaret) {
  HookRecorder hooks;
  WithMainWindow([&](MyUIMainForm& main) {
    auto* field = static_cast<QLineEdit*>(main.EditSelectDirectory->NativeField());
    XInput({"type", "/srv/gmes"});
    XInput({"key", "Left", "Left", "Left"});
    ASSERT_TRUE(RunEventsUntil([&] { return field->text() == "/srv/gmes" && field->cursorPosition() == 6; }));

    XInput(Join(Join({"mousemove"}, ScreenMiddle(main, *main.ButtonOpenSetting)), {"click", "1"}));
    ASSERT_TRUE(RunEventsUntil([] { return OpenSettingWindows().size() == 1; }));
    MyUISettingForm* setting = OpenedSettings();
    ASSERT_NE(setting, nullptr);
    const std::weak_ptr<nbase::WeakFlag> life = setting->GetWeakFlag();
    // From the upload field, where the window opens, to the autostart box; tick it and leave.
    ASSERT_EQ(setting->GetFocusedControl(), setting->EditLimitUploadSpeed);
    XInput({"key", "Tab", "Tab", "Tab", "space", "Escape"});
    ASSERT_TRUE(RunEventsUntil([&] { return life.expired(); }));
    EXPECT_TRUE(std::filesystem::exists(AutostartEntry()));

    ASSERT_TRUE(RunEventsUntil([&] { return ui::Window::GetForegroundWindow() == main.GetHWND(); }));
    XInput({"type", "a"});
    EXPECT_TRUE(RunEventsUntil([&] { return field->text() == "/srv/games"; })) << field->text().toStdString();
  });
  EXPECT_TRUE(hooks.Boxes().empty());
}

TEST_F(KeyboardUnderX, APressDraggedOffTheFolderButtonOpensNoChooser) {
  WithMainWindow([&](MyUIMainForm& main) {
    const std::vector<std::string> button = ScreenMiddle(main, *main.LinkSelectDirectory);
    const std::vector<std::string> caption = ScreenMiddle(main, *main.TextDownloadDirectory);
    const QPoint captionAt(std::stoi(caption[0]), std::stoi(caption[1]));
    // Step by step: openbox holds the pointer from a press until it has seen it, and a move sent
    // meanwhile may not take effect before the release.
    XInput(Join(Join({"mousemove"}, button), {"mousedown", "1"}));
    ASSERT_TRUE(RunEventsUntil([] { return QGuiApplication::mouseButtons() == Qt::LeftButton; }));
    XInput(Join({"mousemove"}, caption));
    ASSERT_TRUE(RunEventsUntil([&] { return QCursor::pos() == captionAt; }));
    XInput({"mouseup", "1"});
    ASSERT_TRUE(RunEventsUntil([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
    EXPECT_EQ(chooserCalls, 0);
    // The same button clicked in place opens the chooser: the hook sees what a press would open.
    XInput(Join(Join({"mousemove"}, button), {"click", "1"}));
    EXPECT_TRUE(RunEventsUntil([&] { return chooserCalls > 0; }));
  });
  EXPECT_EQ(chooserCalls, 1);
}

}  // namespace

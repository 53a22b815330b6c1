// The keyboard and the mouse on both windows under an X server of the test's own with openbox,
// driven with real X input from xdotool: Tab and Space tick the agreement box, Escape applies the
// settings and gives the directory field its caret back, and a press dragged off the folder button
// opens no chooser.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPoint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/AnsweredFolderChooser.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/MainWindow.h"
#include "tests/support/SettingWindowRun.h"
#include "tests/support/XDesktop.h"
#include "tests/support/XServer.h"

namespace {

using namespace testing_support;

// Each case has a display and a window manager of its own; the chooser is never the real one,
// which would wait for a person.
class KeyboardAndPointer : public TempConfigHome {
 protected:
  XServer x{true};
  const AnsweredFolderChooser chooser{std::nullopt};
};

// xdotool with these arguments: input through the X server's test extension, as from a keyboard
// and a mouse.
void XInput(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  int code = -1;
  RunProgram(arguments, &code);
  ASSERT_EQ(code, 0);
}

std::vector<std::string> MoveTo(const QPoint& at) {
  return {"mousemove", std::to_string(at.x()), std::to_string(at.y())};
}

TEST_F(KeyboardAndPointer, TabAndSpaceReachAndTickTheAgreementBox) {
  WithMainWindow(
      [&](MyUIMainForm& main) {
        ASSERT_EQ(main.GetFocusedControl(), main.EditSelectDirectory);
        XInput({"key", "Tab", "Tab", "space"});
        EXPECT_TRUE(RunEventsUntil([&] { return main.CheckboxProtocol->IsSelected(); }));
        EXPECT_EQ(main.GetFocusedControl(), main.CheckboxProtocol);
        XInput({"key", "shift+Tab"});
        EXPECT_TRUE(RunEventsUntil([&] { return main.GetFocusedControl() == main.LinkSelectDirectory; }));
        EXPECT_TRUE(main.CheckboxProtocol->IsSelected());
      },
      testing_support::Display::kX);
  EXPECT_EQ(chooser.Calls(), 0);
}

TEST_F(KeyboardAndPointer, EscapeAppliesTheSettingsAndTheFieldKeepsItsCaret) {
  HookRecorder hooks;
  WithMainWindow(
      [&](MyUIMainForm& main) {
        auto* field = static_cast<QLineEdit*>(main.EditSelectDirectory->NativeField());
        XInput({"type", "/srv/gmes"});
        XInput({"key", "Left", "Left", "Left"});
        ASSERT_TRUE(RunEventsUntil([&] { return field->text() == "/srv/gmes" && field->cursorPosition() == 6; }));

        // With the mouse, which leaves the focus in the field.
        const QPoint settings = OnScreen(main, *main.ButtonOpenSetting);
        ClickAt(settings.x(), settings.y());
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
      },
      testing_support::Display::kX);
  EXPECT_TRUE(hooks.Boxes().empty());
}

TEST_F(KeyboardAndPointer, APressDraggedOffTheFolderButtonOpensNoChooser) {
  WithMainWindow(
      [&](MyUIMainForm& main) {
        const QPoint button = OnScreen(main, *main.LinkSelectDirectory);
        const QPoint caption = OnScreen(main, *main.TextDownloadDirectory);
        // Step by step: openbox holds the pointer from a press until it has seen it, and a move sent
        // meanwhile may not take effect before the release.
        std::vector<std::string> press = MoveTo(button);
        press.insert(press.end(), {"mousedown", "1"});
        XInput(press);
        ASSERT_TRUE(RunEventsUntil([] { return QGuiApplication::mouseButtons() == Qt::LeftButton; }));
        XInput(MoveTo(caption));
        ASSERT_TRUE(RunEventsUntil([&] { return QCursor::pos() == caption; }));
        XInput({"mouseup", "1"});
        ASSERT_TRUE(RunEventsUntil([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }));
        EXPECT_EQ(chooser.Calls(), 0);
        // The same button clicked in place opens the chooser: the hook sees what a press would open.
        ClickAt(button.x(), button.y());
        EXPECT_TRUE(RunEventsUntil([&] { return chooser.Calls() > 0; }));
      },
      testing_support::Display::kX);
  EXPECT_EQ(chooser.Calls(), 1);
}

}  // namespace

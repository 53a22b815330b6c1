#include "tests/support/UiLoop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "forms/UiThread.h"
#include "kit/FrameworkThread.h"
#include "kit/GlobalManager.h"
#include "kit/ThreadManager.h"
#include "kit/Window.h"
#include "platform/Quit.h"
#include "tests/support/TempDir.h"
#include "tests/support/WindowControls.h"

namespace testing_support {
namespace {

class TestUiThread : public nbase::FrameworkThread {
 public:
  explicit TestUiThread(const std::function<void()>& init) : nbase::FrameworkThread("UIThread"), init_(init) {}

 protected:
  void Init() override {
    nbase::ThreadManager::RegisterThread(forms::kUiThreadId);
    ui::GlobalManager::OpenResZip(105, "THEME", "");
    ui::GlobalManager::Startup(u"resources\\", nullptr, false, u"themes\\default", u"lang\\zh_CN");
    try {
      init_();
    } catch (const MissingControl&) {
      // Already a fatal failure of the test: what followed in `init` needed the control.
    }
    // An assertion that failed in `init` left it early, often with a window open that keeps the
    // loop running (a disabled main window refuses its close): the loop ends, so that the failure
    // shows at once instead of as a hang until the test's time-out.
    if (testing::Test::HasFatalFailure()) platform::PostQuitMessage(1);
  }
  void Cleanup() override {
    ui::GlobalManager::Shutdown();
    nbase::ThreadManager::UnregisterThread();
  }

 private:
  const std::function<void()>& init_;
};

}  // namespace

void UseOffscreenDisplay() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    // The program's own for its whole run, removed at its end.
    static const TempDir runtime("zelvane-test");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
}

int RunUiLoop(const std::function<void()>& init, Display display) {
  UseOffscreenDisplay();
  // On X the toolkit finds the server through DISPLAY, which the XServer has set.
  if (display == Display::kX) setenv("QT_QPA_PLATFORM", "xcb", 1);
  TestUiThread thread(init);
  return thread.RunOnCurrentThreadWithLoop();
}

void RunEventsFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

bool RunEventsQueuedSoFar(int timeoutMs) {
  // Queued calls are handled in the order they were queued; this one comes after all the others.
  auto reached = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
  return RunEventsUntil([&] { return *reached; }, timeoutMs);
}

QWidget* Surface(const ui::Window& window) { return static_cast<QWidget*>(window.GetHWND()); }

bool ShowInFront(ui::Window& window) {
  window.ShowWindow(true, true);
  return RunEventsUntil([&] { return ui::Window::GetForegroundWindow() == window.GetHWND(); });
}

void RepaintNow(ui::Window& window) { Surface(window)->repaint(); }

QPoint ShownMiddle(ui::Window& window, const ui::Control& control) {
  // The kit lays a changed window out again when it paints.
  RepaintNow(window);
  const ui::UiRect& pos = control.GetPos();
  const int inset = window.GetClientInset();
  return QPoint(inset + (pos.left + pos.right) / 2, inset + (pos.top + pos.bottom) / 2);
}

void Click(ui::Window& window, ui::Control& control) {
  const QPoint middle = ShownMiddle(window, control);
  QTest::mouseClick(Surface(window), Qt::LeftButton, {}, middle);
}

void PressAndDrag(ui::Window& window, const ui::Control& control, const std::vector<std::pair<int, int>>& path) {
  QWidget* surface = Surface(window);
  QPoint at = ShownMiddle(window, control);
  QTest::mousePress(surface, Qt::LeftButton, {}, at);
  const int inset = window.GetClientInset();
  for (const auto& [x, y] : path) {
    at = QPoint(inset + x, inset + y);
    QTest::mouseMove(surface, at);
  }
  QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
}

QPoint OnScreen(ui::Window& window, const ui::Control& control) {
  return Surface(window)->mapToGlobal(ShownMiddle(window, control));
}

void TypeInto(ui::Window& window, ui::Control& control, const std::u16string& text) {
  const QPoint middle = ShownMiddle(window, control);
  QWidget* surface = Surface(window);
  QWidget* field = surface->childAt(middle);
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClicks(field, QString::fromStdU16String(text));
}

void PressKey(int key, int modifiers) {
  QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
}

bool TabTo(const ui::Window& window, const ui::Control& control) {
  // Longer than any window's Tab order.
  for (int i = 0; i < 50 && window.GetFocusedControl() != &control; ++i) PressKey(Qt::Key_Tab);
  return window.GetFocusedControl() == &control;
}

std::vector<ui::Window*> WindowsOfClass(const std::u16string& className) {
  std::vector<ui::Window*> windows;
  // The kit names each window's widget after its class.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || widget->objectName() != QString::fromStdU16String(className)) continue;
    if (ui::Window* window = ui::Window::FromHandle(widget)) windows.push_back(window);
  }
  return windows;
}

}  // namespace testing_support

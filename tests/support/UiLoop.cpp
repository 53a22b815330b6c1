#include "tests/support/UiLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "kit/FrameworkThread.h"
#include "kit/GlobalManager.h"
#include "kit/ThreadManager.h"
#include "kit/Window.h"

namespace testing_support {
namespace {

class TestUiThread : public nbase::FrameworkThread {
 public:
  explicit TestUiThread(const std::function<void()>& init) : nbase::FrameworkThread("UIThread"), init_(init) {}

 protected:
  void Init() override {
    nbase::ThreadManager::RegisterThread(0);
    ui::GlobalManager::OpenResZip(105, "THEME", "");
    ui::GlobalManager::Startup(u"resources\\", nullptr, false, u"themes\\default", u"lang\\zh_CN");
    init_();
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
    static std::string dir = "/tmp/zelvane-test-XXXXXX";
    if (mkdtemp(dir.data())) setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
}

int RunUiLoop(const std::function<void()>& init) {
  UseOffscreenDisplay();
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

void RepaintNow(ui::Window& window) { static_cast<QWidget*>(window.GetHWND())->repaint(); }

void Click(ui::Window& window, ui::Control& control) {
  const ui::UiRect& pos = control.GetPos();
  QTest::mouseClick(static_cast<QWidget*>(window.GetHWND()), Qt::LeftButton, {},
                    QPoint((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2));
}

void TypeInto(ui::Window& window, ui::Control& control, const std::u16string& text) {
  const ui::UiRect& pos = control.GetPos();
  QWidget* surface = static_cast<QWidget*>(window.GetHWND());
  QWidget* field = surface->childAt((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClicks(field, QString::fromStdU16String(text));
}

}  // namespace testing_support

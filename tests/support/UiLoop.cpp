#include "tests/support/UiLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdlib>
#include <string>

#include "kit/FrameworkThread.h"
#include "kit/GlobalManager.h"
#include "kit/ThreadManager.h"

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

}  // namespace testing_support

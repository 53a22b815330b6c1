#include "kit/FrameworkThread.h"

#include <QApplication>

#include "kit/MessageLoop.h"
#include "platform/QtApplication.h"

namespace nbase {

FrameworkThread::FrameworkThread(std::string name) : name_(std::move(name)) {}

FrameworkThread::~FrameworkThread() = default;

int FrameworkThread::RunOnCurrentThreadWithLoop() {
  const std::unique_ptr<QApplication> application = platform::MakeQtApplicationIfNone();
  // Only the program's own quit ends the loop, not the closing of its last window.
  QApplication::setQuitOnLastWindowClosed(false);

  int code = 0;
  {
    MessageLoop loop;
    Init();
    code = QApplication::exec();
    // Windows closed just before the quit are deleted now, as their final message.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Cleanup();
  }
  return code;
}

}  // namespace nbase

#include "kit/FrameworkThread.h"

#include <QApplication>
#include <optional>

#include "kit/MessageLoop.h"

namespace nbase {

FrameworkThread::FrameworkThread(std::string name) : name_(std::move(name)) {}

FrameworkThread::~FrameworkThread() = default;

int FrameworkThread::RunOnCurrentThreadWithLoop() {
  // The command line is not the program's; Qt gets only a program name.
  static int argc = 1;
  static char programName[] = "ZelvaneShareDLClient";
  static char* argv[] = {programName, nullptr};
  std::optional<QApplication> application;
  if (!QApplication::instance()) application.emplace(argc, argv);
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

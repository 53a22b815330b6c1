#include "platform/QtApplication.h"

#include <QApplication>

namespace platform {

std::unique_ptr<QApplication> MakeQtApplicationIfNone() {
  if (QApplication::instance()) return nullptr;
  // The toolkit keeps referring to these for the application's whole life.
  static int argc = 1;
  static char programName[] = "ZelvaneShareDLClient";
  static char* argv[] = {programName, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

}  // namespace platform

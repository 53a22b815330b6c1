/*
 * Queues the exit on the application object, so events posted earlier still run first.
 */
#include "platform/Quit.h"

#include <QCoreApplication>

namespace platform {

void PostQuitMessage(int code) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

}  // namespace platform

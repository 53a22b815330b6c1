#include "platform/FlashRequests.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <QWindow>

#include "platform/SingleInstance.h"
#include "platform/WindowManagerHints.h"

namespace platform {

void ListenForFlashRequests(const std::u16string& name, std::function<void()> onRequest) {
  const std::optional<sockaddr_un> address = FlashSocketAddress(name);
  if (!address) return;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // A socket file left by an instance that died has no listener; we hold the lock, so it is stale.
  unlink(address->sun_path);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return;
  }
  // Owned by the application object, so that it goes with the UI loop's application.
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QObject::destroyed, [fd] { close(fd); });
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [fd, onRequest = std::move(onRequest)] {
    // Every connection is one request; nothing is read from it.
    for (int peer; (peer = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      close(peer);
      onRequest();
    }
  });
}

void FlashWindow(WindowHandle window) {
  QWindow* native = window ? static_cast<QWidget*>(window)->windowHandle() : nullptr;
  if (native) DemandAttention(*native);
}

}  // namespace platform

#include "platform/FlashRequests.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include "platform/SingleInstance.h"

namespace platform {
namespace {

// One flash: the hint goes again after this time, whether or not the user looked.
const int kFlashMs = 1000;

}  // namespace

void ListenForFlashRequests(const std::u16string& name, std::function<void()> onRequest) {
  const QString path = QString::fromStdString(FlashSocketPath(name));
  if (path.isEmpty()) return;
  // Owned by the application object, so it goes with the UI loop's application.
  auto* server = new QLocalServer(QCoreApplication::instance());
  server->setSocketOptions(QLocalServer::UserAccessOption);
  // A file left by an instance that died holds no listener; we hold the lock, so it is stale.
  QLocalServer::removeServer(path);
  if (!server->listen(path)) {
    delete server;
    return;
  }
  QObject::connect(server, &QLocalServer::newConnection, server, [server, onRequest = std::move(onRequest)] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      socket->disconnectFromServer();
      onRequest();
    }
  });
}

void FlashWindow(WindowHandle window) {
  if (window) QApplication::alert(static_cast<QWidget*>(window), kFlashMs);
}

}  // namespace platform

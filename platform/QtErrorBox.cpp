#include "platform/QtErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/ErrorBox.h"
#include "platform/TaskQueue.h"

namespace platform {
namespace {


// On the UI thread (or before any exists): a modal box, over the owner when there is one.
void ShowHere(const std::u16string& text, const std::u16string& caption, WindowHandle owner) {
  static int argc = 1;
  static char programName[] = "ZelvaneShareDLClient";
  static char* argv[] = {programName, nullptr};
  std::optional<QApplication> application;
  if (!QApplication::instance()) application.emplace(argc, argv);
  QMessageBox box(QMessageBox::Critical, QString::fromStdU16String(caption), QString::fromStdU16String(text),
                  QMessageBox::Ok, static_cast<QWidget*>(owner));
  if (owner) box.setWindowModality(Qt::WindowModal);
  box.exec();
}

// The queue to the application's thread; it goes with the application, and with it every box
// request that never ran. Null once the application is gone.
TaskQueue* UiThreadQueue() {
  static std::mutex lock;
  static TaskQueue* queue = nullptr;
  std::lock_guard<std::mutex> guard(lock);
  QCoreApplication* application = QCoreApplication::instance();
  if (!queue && application) {
    queue = new TaskQueue();
    queue->moveToThread(application->thread());
    QObject::connect(application, &QObject::destroyed, [] {
      std::lock_guard<std::mutex> guard(lock);
      delete queue;
      queue = nullptr;
    });
  }
  return queue;
}

// From another thread: the box is built on the UI thread and leaves the windows usable; the
// caller waits until it is dismissed, or until the UI loop ends, when nobody can dismiss it.
void ShowFromOtherThread(const std::u16string& text, const std::u16string& caption) {
  auto dismissed = std::make_shared<std::promise<void>>();
  std::future<void> waited = dismissed->get_future();
  auto once = std::make_shared<std::once_flag>();
  auto release = [dismissed, once] { std::call_once(*once, [&] { dismissed->set_value(); }); };
  TaskQueue* queue = UiThreadQueue();
  if (!queue) return;
  queue->Post([text, caption, release] {
        auto* box = new QMessageBox(QMessageBox::Critical, QString::fromStdU16String(caption),
                                    QString::fromStdU16String(text), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        QObject::connect(box, &QDialog::finished, release);
        QObject::connect(box, &QObject::destroyed, release);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, box, release);
        box->show();
      });
  // A request that is dropped unrun breaks its promise, which ends the wait as well.
  waited.wait();
}

void ShowQtErrorBox(const std::u16string& text, const std::u16string& caption, WindowHandle owner) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() == application->thread()) {
    ShowHere(text, caption, owner);
  } else {
    ShowFromOtherThread(text, caption);
  }
}

}  // namespace

void InstallErrorBox() { SetErrorBoxImplementation(ShowQtErrorBox); }

}  // namespace platform

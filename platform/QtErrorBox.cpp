#include "platform/QtErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <future>
#include <memory>
#include <mutex>

#include "platform/ErrorBox.h"
#include "platform/QtApplication.h"
#include "platform/TaskQueue.h"
#include "platform/WindowManagerHints.h"

namespace platform {
namespace {

// On the UI thread, or at start-up before any UI loop: a modal box, over the owner when there is one.
void ShowHere(const std::u16string& text, const std::u16string& caption, WindowHandle owner) {
  const std::unique_ptr<QApplication> application = MakeQtApplicationIfNone();
  QMessageBox box(QMessageBox::Critical, QString::fromStdU16String(caption), QString::fromStdU16String(text),
                  QMessageBox::Ok, static_cast<QWidget*>(owner));
  if (owner) {
    box.setWindowModality(Qt::WindowModal);
    // Reached through its owner, as every owned window is.
    box.winId();
    KeepOffTaskbar(*box.windowHandle());
  }
  box.exec();
}

// From another thread: the box is built on the UI thread and leaves the windows usable; the
// caller waits until it is dismissed, or until the UI loop ends, when nobody can dismiss it. Once
// the loop has ended it returns at once.
void ShowFromOtherThread(const std::u16string& text, const std::u16string& caption) {
  std::future<void> dismissed;
  bool posted = false;
  {
    // Only the request holds the promise: a request dropped unrun breaks it, which ends the wait.
    auto promise = std::make_shared<std::promise<void>>();
    dismissed = promise->get_future();
    auto once = std::make_shared<std::once_flag>();
    auto release = [promise, once] { std::call_once(*once, [&] { promise->set_value(); }); };
    posted = PostToUiThread([text, caption, release = std::move(release)] {
      auto* box = new QMessageBox(QMessageBox::Critical, QString::fromStdU16String(caption),
                                  QString::fromStdU16String(text), QMessageBox::Ok);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->setModal(false);
      QObject::connect(box, &QDialog::finished, release);
      QObject::connect(box, &QObject::destroyed, release);
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, box, release);
      box->show();
    });
  }
  // Without a UI loop nothing could show the box.
  if (posted) dismissed.wait();
}

void ShowQtErrorBox(const std::u16string& text, const std::u16string& caption, WindowHandle owner) {
  // After the UI loop no thread may build a box, or an application of its own to show it in: it
  // could not be dismissed and would hold the exit.
  if (OnUiLoopThread() || !UiLoopHasStarted()) {
    ShowHere(text, caption, owner);
  } else {
    ShowFromOtherThread(text, caption);
  }
}

}  // namespace

void InstallErrorBox() { SetErrorBoxImplementation(ShowQtErrorBox); }

}  // namespace platform

// The error box: modal over its owner on the UI thread; from another thread a box that leaves the
// windows usable while the caller waits for its dismissal.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/ErrorBox.h"
#include "platform/QtErrorBox.h"
#include "platform/Quit.h"
#include "tests/support/UiLoop.h"

namespace {

// Returns the first visible message box among the top-level widgets, or null if none is shown.
QMessageBox* ShownBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (box && box->isVisible()) return box;
  }
  return nullptr;
}

QMessageBox* WaitForBox() {
  // Polls up to 1000 times with 10 ms of event processing each, about ten seconds, because a box
  // requested from another thread appears only once the UI thread handles it.
  for (int i = 0; i < 1000 && !ShownBox(); ++i) testing_support::RunEventsFor(10);
  return ShownBox();
}

TEST(QtErrorBox, OwnedBoxIsModalOverItsOwner) {
  platform::InstallErrorBox();
  testing_support::RunUiLoop([] {
    QWidget owner;
    owner.show();
    bool seen = false;
    // A zero-delay timer is used because ShowErrorBox blocks in the box's own event loop; the
    // timer fires there, and clicking Ok ends that loop.
    QTimer::singleShot(0, [&] {
      QMessageBox* box = ShownBox();
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->parentWidget(), &owner);
      EXPECT_EQ(box->windowModality(), Qt::WindowModal);
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      EXPECT_EQ(box->text(), "text");
      EXPECT_EQ(box->windowTitle(), "caption");
      box->button(QMessageBox::Ok)->click();
    });
    platform::ShowErrorBox(u"text", u"caption", &owner);  // returns once dismissed
    // Set only inside the timer, so it proves the box was up while the call blocked.
    EXPECT_TRUE(seen);
    platform::PostQuitMessage(0);
  });
}

TEST(QtErrorBox, BoxFromAnotherThreadWaitsForItsDismissal) {
  platform::InstallErrorBox();
  std::atomic<bool> returned{false};
  testing_support::RunUiLoop([&] {
    std::thread worker([&] {
      platform::ShowErrorBox(u"worker text", u"worker caption");
      returned = true;
    });
    QMessageBox* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::NonModal);
    EXPECT_EQ(box->parentWidget(), nullptr);
    EXPECT_EQ(box->text(), "worker text");
    EXPECT_EQ(box->windowTitle(), "worker caption");
    // Events keep flowing for 20 ms with the box still open, so the worker must still be waiting.
    testing_support::RunEventsFor(20);
    EXPECT_FALSE(returned);
    box->button(QMessageBox::Ok)->click();
    // The worker returns only after the click is processed, so this polls again for up to about
    // ten seconds.
    for (int i = 0; i < 1000 && !returned; ++i) testing_support::RunEventsFor(10);
    EXPECT_TRUE(returned);
    worker.join();
    platform::PostQuitMessage(0);
  });
}

TEST(QtErrorBox, EndOfTheUiLoopReleasesAWaitingThread) {
  platform::InstallErrorBox();
  std::atomic<bool> returned{false};
  std::thread worker;
  testing_support::RunUiLoop([&] {
    worker = std::thread([&] {
      platform::ShowErrorBox(u"never dismissed", u"caption");
      returned = true;
    });
    ASSERT_NE(WaitForBox(), nullptr);
    // Quits with the box still undismissed.
    platform::PostQuitMessage(0);
  });
  // This join hangs unless the end of the loop released the waiting worker.
  worker.join();
  EXPECT_TRUE(returned);
}

// The client's worker may ask for a box while the process ends: nobody could dismiss it then, and a
// second application built for it would hold the exit for ever.
TEST(QtErrorBox, AfterTheUiLoopHasEndedABoxReturnsAtOnceAndBuildsNothing) {
  platform::InstallErrorBox();
  testing_support::RunUiLoop([] { platform::PostQuitMessage(0); });
  // The application must already be gone before the worker asks for its box.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);

  std::promise<void> returned;
  std::thread worker([&] {
    platform::ShowErrorBox(u"from the worker", u"caption");
    returned.set_value();
  });
  // Waits at most 30 seconds. On failure the thread is detached, because joining would block and
  // destroying a joinable std::thread terminates the program.
  const bool workerReturned = returned.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  if (!workerReturned) worker.detach();
  ASSERT_TRUE(workerReturned);
  worker.join();
  EXPECT_EQ(QCoreApplication::instance(), nullptr);

  // Calling from the main thread must also return at once and build no application.
  platform::ShowErrorBox(u"from the main thread", u"caption");
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace

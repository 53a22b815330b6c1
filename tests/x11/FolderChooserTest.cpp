// The main window's folder button opens the desktop's real folder chooser on an X server of the
// test's own with openbox; a person, played by a second thread with real X input, accepts it at
// once without choosing anything.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/HookRecorder.h"
#include "tests/support/MainWindow.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/XDesktop.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(FolderChooser, OpensAtTheHomeFolderAndAcceptingAtOnceGivesThatFolderNotTheWorkingDirectory) {
  XServer x(true);
  const TempDir home("home");
  const TempDir workingDirectory("working");
  const ScopedEnvironment homeVariable("HOME", home.string());
  const fs::path previous = fs::current_path();
  fs::current_path(workingDirectory);

  WithMainWindow(
      [&](MyUIMainForm& form) {
        const auto main = static_cast<XWindowId>(static_cast<QWidget*>(form.GetHWND())->winId());
        // The chooser is modal: this thread waits inside it while the person accepts it.
        std::atomic<bool> gaveUp{false};
        std::thread person([&] {
          XWindowId chooser = 0;
          const bool shown = WaitUntil([&] {
            for (XWindowId window : ShownWindowsOfClass("ZelvaneShareDLClient"))
              if (window != main && TransientFor(window) == main) chooser = window;
            return chooser != 0 && ActiveWindow() == chooser;
          });
          if (shown) {
            RunProgram({"xdotool", "key", "Return"});
            return;
          }
          // Left open, the chooser would hold this test's UI thread until ctest's time-out: closed
          // from that thread's own queue, so that the test fails now.
          gaveUp = true;
          QMetaObject::invokeMethod(
              qApp,
              [] {
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
              },
              Qt::QueuedConnection);
        });
        const QPoint button = OnScreen(form, *form.LinkSelectDirectory);
        ClickAt(button.x(), button.y());
        const bool filled = RunEventsUntil([&] { return !form.EditSelectDirectory->GetText().empty() || gaveUp; });
        person.join();
        ASSERT_FALSE(gaveUp) << "the chooser never became the active window";
        ASSERT_TRUE(filled);
        EXPECT_EQ(fs::path(form.EditSelectDirectory->GetText()), home.path());
      },
      testing_support::Display::kX);

  fs::current_path(previous);
}

}  // namespace

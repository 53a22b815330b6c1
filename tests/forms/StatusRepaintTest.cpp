// What a status update repaints: nothing when nothing changed, only the controls whose text or
// value changed and those that moved, and a window that then looks as a full repaint draws it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include "download/MyTorrentStatus.h"
#include "forms/MyUIMainForm.h"
#include "kit/Window.h"
#include "tests/support/MainWindow.h"

namespace {

using testing_support::WithMainWindow;

// Where the window's surface shows `control`.
QRect Rect(const ui::Control& control) {
  const ui::UiRect& r = control.GetPos();
  const int inset = control.GetWindow()->GetClientInset();
  return QRect(r.left + inset, r.top + inset, r.Width(), r.Height());
}

// The parts of the window painted while it is watched.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* surface) : surface_(surface) { surface_->installEventFilter(this); }
  ~PaintWatch() override { surface_->removeEventFilter(this); }

  // Delivers what is queued for the window, its layout and its paint among it, and gives what it
  // painted.
  QRegion Flush() {
    painted_ = QRegion();
    paints_ = 0;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(surface_, QEvent::UpdateRequest);
    return painted_;
  }
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == surface_ && event->type() == QEvent::Paint) {
      painted_ += static_cast<QPaintEvent*>(event)->region();
      ++paints_;
    }
    return false;
  }

 private:
  QWidget* surface_;
  QRegion painted_;
  int paints_ = 0;
};

struct Status {
  lt::torrent_status::state_t state;
  double progress;
  double downloadRate;
  double uploadRate;
};

void Publish(const Status& s) {
  MyTorrentStatus::state = s.state;
  MyTorrentStatus::progress = s.progress;
  MyTorrentStatus::downloadRate = s.downloadRate;
  MyTorrentStatus::uploadRate = s.uploadRate;
}

// What the window shows on screen, against what a full repaint of it draws.
void ExpectShownAsFullyPainted(QWidget* surface) {
  const QImage shown = surface->screen()->grabWindow(surface->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage full = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(shown.isNull());
  EXPECT_TRUE(shown == full) << "a partial repaint left stale pixels";
}

TEST(StatusRepaint, RepaintsOnlyWhatTheUpdateChanged) {
  WithMainWindow([](MyUIMainForm& form) {
    auto* surface = static_cast<QWidget*>(form.GetHWND());
    PaintWatch watch(surface);
    Publish({lt::torrent_status::downloading, 10, 2048, 0});
    form.UpdateStatus();
    watch.Flush();

    // The same status again: no text, value or place changes, so nothing is painted.
    form.UpdateStatus();
    EXPECT_TRUE(watch.Flush().isEmpty());
    EXPECT_EQ(watch.paints(), 0);

    // Only the download rate: the rate line, right-aligned, grows to the left; its old and new
    // places are painted and nothing outside its half of the status strip.
    const QRect rateBefore = Rect(*form.TextBitTorrentRate);
    Publish({lt::torrent_status::downloading, 10, 5.5 * 1048576, 0});
    form.UpdateStatus();
    QRegion painted = watch.Flush();
    const QRect rateAfter = Rect(*form.TextBitTorrentRate);
    EXPECT_NE(rateAfter, rateBefore);
    EXPECT_TRUE(painted.contains(rateBefore));
    EXPECT_TRUE(painted.contains(rateAfter));
    EXPECT_FALSE(painted.intersects(Rect(*form.TextBitTorrentState)));
    EXPECT_FALSE(painted.intersects(Rect(*form.ProgressDownload)));
    EXPECT_FALSE(painted.intersects(Rect(*form.ButtonController)));
    ExpectShownAsFullyPainted(surface);

    // Only the progress: the bar and its percentage label.
    Publish({lt::torrent_status::downloading, 37, 5.5 * 1048576, 0});
    form.UpdateStatus();
    painted = watch.Flush();
    EXPECT_TRUE(painted.contains(Rect(*form.ProgressDownload)));
    EXPECT_TRUE(painted.contains(Rect(*form.TextDownloadBuffer)));
    EXPECT_TRUE((painted - Rect(*form.ProgressDownload) - Rect(*form.TextDownloadBuffer)).isEmpty());
    ExpectShownAsFullyPainted(surface);

    // A shorter rate line leaves nothing of the longer one behind.
    Publish({lt::torrent_status::downloading, 37, 0, 0});
    form.UpdateStatus();
    watch.Flush();
    ExpectShownAsFullyPainted(surface);
  });
}

}  // namespace

// Linked into a program under measurement: prints "painted" once its first window has painted,
// then, after two idle seconds, "rss <kB>" and ends the program's loop.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

long ResidentKilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

class FirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->isWindow() && !seen_) {
      seen_ = true;
      // Once this paint has been handled.
      QTimer::singleShot(0, [] {
        std::printf("painted\n");
        std::fflush(stdout);
        QTimer::singleShot(2000, [] {
          std::printf("rss %ld\n", ResidentKilobytes());
          std::fflush(stdout);
          QCoreApplication::exit(0);
        });
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void InstallProbe() { QCoreApplication::instance()->installEventFilter(new FirstPaint()); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

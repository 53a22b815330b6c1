// The floor: the least Qt Widgets program with a window, one label.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Zelvane"));
  label.resize(800, 400);
  label.show();
  return QApplication::exec();
}

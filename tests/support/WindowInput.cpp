#include "tests/support/WindowInput.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

namespace testing_support {

void Click(ui::Window& window, const ui::Control& control) {
  // The kit lays a changed window out again when it paints, as a person would have seen it.
  auto* surface = static_cast<QWidget*>(window.GetHWND());
  surface->repaint();
  const ui::UiRect& pos = control.GetPos();
  QTest::mouseClick(surface, Qt::LeftButton, {},
                    QPoint((pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2));
}

std::vector<ui::Window*> WindowsOfClass(const std::u16string& className) {
  std::vector<ui::Window*> windows;
  // The kit names each window's widget after its class.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || widget->objectName() != QString::fromStdU16String(className)) continue;
    if (ui::Window* window = ui::Window::FromHandle(widget)) windows.push_back(window);
  }
  return windows;
}

bool ProcessEventsUntil(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(60000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace testing_support

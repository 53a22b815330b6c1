#include "kit/WindowSurface.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "kit/Window.h"

namespace ui {

WindowSurface::WindowSurface(Window* window, QWidget* owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), window_(window), owner_(owner) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void WindowSurface::paintEvent(QPaintEvent* event) {
  if (!window_) return;
  QPainter painter(this);
  // Set as the painter's own clip, so that the controls can tell what they need not draw.
  painter.setClipRegion(event->region());
  window_->Paint(painter);
}

void WindowSurface::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    move(event->globalPosition().toPoint() - dragOffset_);
    return;
  }
  if (window_) window_->MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void WindowSurface::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !window_) return;
  const QPoint at = event->position().toPoint();
  if (window_->MousePress(at.x(), at.y()) || !window_->IsCaptionAt(at.x(), at.y())) return;
  // The desktop moves the window where it can; otherwise we follow the mouse ourselves.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragging_ = true;
  dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void WindowSurface::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (dragging_) {
    dragging_ = false;
    return;
  }
  if (window_) window_->MouseRelease(event->position().toPoint().x(), event->position().toPoint().y());
}

void WindowSurface::leaveEvent(QEvent*) {
  if (window_) window_->MouseLeave();
}

void WindowSurface::closeEvent(QCloseEvent* event) {
  if (!window_) {
    event->accept();
    return;
  }
  bool handled = false;
  window_->OnClose(handled);
  if (handled) {
    event->ignore();
    return;
  }
  event->accept();
  // The window's final message: its object goes now, the widget once the loop is back.
  Window* window = window_;
  window_ = nullptr;
  window->surface_ = nullptr;
  delete window;
  deleteLater();
}

}  // namespace ui

#include "kit/WindowSurface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "kit/Window.h"

namespace ui {

WindowSurface::WindowSurface(Window* window, QWidget* owner)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), window_(window), owner_(owner) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  focusChanges_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (window_ && now && (now == this || isAncestorOf(now))) window_->FocusArrived(now);
  });
}

// The widget's own destruction moves the focus, after this part of it is gone.
WindowSurface::~WindowSurface() { disconnect(focusChanges_); }

void WindowSurface::paintEvent(QPaintEvent*) {
  if (!window_) return;
  QPainter painter(this);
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

void WindowSurface::keyPressEvent(QKeyEvent* event) {
  if (window_ && window_->KeyPress(*event)) return;
  QWidget::keyPressEvent(event);
}

bool WindowSurface::focusNextPrevChild(bool next) {
  if (!window_) return QWidget::focusNextPrevChild(next);
  // Qt asks too when it disables the surface that has the focus: then the focus just goes, and the
  // window gives it back to the same control when it is enabled and focused again.
  if (!isEnabled()) return false;
  // The kit's controls are no widgets, so the kit keeps the order itself.
  window_->MoveFocus(next);
  return true;
}

void WindowSurface::focusInEvent(QFocusEvent*) { update(); }

void WindowSurface::focusOutEvent(QFocusEvent*) { update(); }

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

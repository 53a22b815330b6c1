#include "kit/WindowSurface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

#include "kit/Window.h"
#include "platform/WindowManagerHints.h"

namespace ui {

// An owned window is a dialog to the desktop: only then does the toolkit name its owner to the
// window manager, which then keeps it above the owner.
WindowSurface::WindowSurface(Window* window, QWidget* owner)
    : QWidget(nullptr, (owner ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint),
      window_(window),
      owner_(owner),
      shadowed_(platform::DesktopCompositesTranslucentWindows()) {
  setMouseTracking(true);
  // Decided before the native window exists, which takes its kind of pixels from this.
  setAttribute(shadowed_ ? Qt::WA_TranslucentBackground : Qt::WA_OpaquePaintEvent);
  focusChanges_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (window_ && now && (now == this || isAncestorOf(now))) window_->FocusArrived(now);
  });
}

// The widget's own destruction moves the focus, after this part of it is gone.
WindowSurface::~WindowSurface() { disconnect(focusChanges_); }

QPoint WindowSurface::ClientPoint(const QMouseEvent& event) const {
  const int inset = window_ ? window_->GetClientInset() : 0;
  return event.position().toPoint() - QPoint(inset, inset);
}

bool WindowSurface::event(QEvent* event) {
  // A window manager may take the input shape over to its frame only when told of a change after
  // it took the window on: so the shape is set again each time the window comes on screen.
  if (event->type() == QEvent::WinIdChange && shadowed_ && windowHandle()) windowHandle()->installEventFilter(this);
  return QWidget::event(event);
}

bool WindowSurface::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    KeepShadowOutOfInput();
  }
  return QWidget::eventFilter(watched, event);
}

void WindowSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  KeepShadowOutOfInput();
}

void WindowSurface::KeepShadowOutOfInput() {
  if (!shadowed_ || !window_ || !testAttribute(Qt::WA_WState_Created) || !windowHandle()) return;
  const int inset = window_->GetClientInset();
  platform::TakeMouseOnlyWithin(*windowHandle(), rect().adjusted(inset, inset, -inset, -inset));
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
  if (!window_) return;
  const QPoint at = ClientPoint(*event);
  window_->MouseMove(at.x(), at.y());
}

void WindowSurface::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !window_) return;
  const QPoint at = ClientPoint(*event);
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
  if (!window_) return;
  const QPoint at = ClientPoint(*event);
  window_->MouseRelease(at.x(), at.y());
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

void WindowSurface::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // The user turned to a window that waits for a window it owns: that one takes the input.
  if (QWidget* owned = WaitedFor()) owned->activateWindow();
}

QWidget* WindowSurface::WaitedFor() const {
  // A modal box over this window, or the kit window this one is disabled for.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != this && (modal->parentWidget() == this || modal->windowModality() == Qt::ApplicationModal)) {
    return modal;
  }
  if (isEnabled()) return nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* owned = dynamic_cast<WindowSurface*>(widget);
    if (owned && owned->owner() == this && owned->isVisible() && owned->isEnabled()) return owned;
  }
  return nullptr;
}

void WindowSurface::closeEvent(QCloseEvent* event) {
  if (!window_) {
    event->accept();
    return;
  }
  // A disabled window takes no input, and the desktop's close request is input: while an owned
  // window is open, closing the owner would leave that window without it.
  if (event->spontaneous() && !isEnabled()) {
    event->ignore();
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

#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

// The one Qt widget of a kit window: it paints the control tree, passes the mouse and the keyboard
// on, drags the window by its caption area and turns close requests into the window's OnClose;
// while disabled it takes no close from the desktop, and it hands its activation to the window it
// waits for. Kit-internal.
namespace ui {

class Window;

class WindowSurface : public QWidget {
 public:
  WindowSurface(Window* window, QWidget* owner);
  ~WindowSurface() override;

  Window* window() const { return window_; }
  void Detach() { window_ = nullptr; }
  QWidget* owner() const { return owner_.data(); }
  // Translucent round its client area, where the window's shadow shows.
  bool IsShadowed() const { return shadowed_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab, pressed on the surface or in one of its fields.
  bool focusNextPrevChild(bool next) override;
  // The focus mark shows only while the window has the keyboard.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The open window that this one waits for, if any: it takes the input in this one's place.
  QWidget* WaitedFor() const;

  // The shadow lets the mouse through to what lies below: the native window takes it in the
  // client area only.
  void KeepShadowOutOfInput();

  // The mouse's place in the window's client area.
  QPoint ClientPoint(const QMouseEvent& event) const;

  Window* window_;
  QPointer<QWidget> owner_;
  bool shadowed_;
  QMetaObject::Connection focusChanges_;
  bool dragging_ = false;
  QPoint dragOffset_;  // from the window's corner to the mouse
};

}  // namespace ui

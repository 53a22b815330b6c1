#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Control.h"
#include "kit/Geometry.h"
#include "kit/LayoutBuilder.h"
#include "kit/WeakCallback.h"

class QKeyEvent;
class QPainter;
class QWidget;

// A frameless native window whose whole surface the kit draws from a control tree.
namespace ui {

using WindowHandle = void*;  // the native window; null for none
class WindowSurface;

class Window : public virtual nbase::SupportWeakCallback {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Builds the native window, owned by `parent` when there is one (it then stays above it), with
  // `windowText` as the text the desktop shows for it. Once it exists the window object belongs to
  // the kit, which deletes it when the window has closed. Null when no window could be made; the
  // object then still belongs to the caller.
  WindowHandle Create(WindowHandle parent, const std::u16string& windowText);
  // Asks the window to close, later, from the loop: OnClose decides.
  void Close();
  void ShowWindow(bool show = true, bool takeFocus = true);
  // Centres the window over its owner, or on its screen's work area when it has none or the owner
  // is minimised.
  void CenterWindow();
  // The image linked into the executable as "ICON" `id` becomes the window's icon.
  void SetIcon(int id);
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  // Activates the window and gives the keyboard focus back to the control that had it last, a text
  // field with its caret where it was.
  void SetFocus();
  // The control that has the keyboard focus, or had it last while the window was inactive or
  // disabled; null for none.
  Control* GetFocusedControl() const { return focused_; }
  std::u16string GetWindowText() const;

  WindowHandle GetHWND() const;
  // The owner's window object while it lives; null for none.
  Window* GetOwner() const;
  static Window* FromHandle(WindowHandle handle);
  // The active window of the program; null when none is.
  static WindowHandle GetForegroundWindow();

  Control* FindControl(const std::u16string& name) const;
  void VisitControls(const std::function<void(Control*)>& visit) const;

  // How far in from the native window's corner its client area (the layout's root, at the layout's
  // size) begins: the room of the window's shadow where the desktop composites translucent
  // windows; nothing where it does not, and the window then outlines its own edge.
  int GetClientInset() const;

  // For the controls: the folder their image paths are relative to, and repaint requests: the
  // whole window, or a rectangle of the layout; only what is invalid is painted again.
  const std::string& GetSkinPath() const { return skinPath_; }
  void Invalidate();
  void Invalidate(const UiRect& rect);
  // Lays the window out again before its next paint and repaints every control that moves.
  void NeedRelayout();
  // The theme's fonts changed: every text is measured and drawn anew.
  void FontsChanged();

 protected:
  // Called inside Create once the native window exists.
  virtual void OnCreate() {}
  // A close request; leaving `handled` false lets the window close.
  virtual void OnClose(bool& handled) { (void)handled; }
  // The kit's own reaction to a click that no handler stopped.
  virtual void OnClick(EventArgs& args) { (void)args; }

  // Puts the tree of a layout into the window and gives the window the layout's size.
  void AttachLayout(Layout layout, std::string skinPath);

 private:
  friend class WindowSurface;

  void Arrange();
  void ArrangeIfNeeded();
  void Paint(QPainter& painter);
  // The shadow round the client area, or the outline of its edge.
  void PaintEdge(QPainter& painter) const;
  bool IsCaptionAt(int x, int y) const;
  // Mouse input from the surface; a press returns whether a control took it.
  void MouseMove(int x, int y);
  bool MousePress(int x, int y);
  void MouseRelease(int x, int y);
  void MouseLeave();
  void SetHotControl(Control* control);
  // What a release over the pressed control does, and a press by the keyboard too: the button-up
  // handlers, then the click.
  void Release(Control* control, int x, int y);
  void Click(Control* control, int x, int y);

  // Keyboard input from the surface. Tab and Shift+Tab move the focus through the focus chain: the
  // shown, enabled controls with a keyboard role, in layout order. A key press returns whether the
  // window used it.
  std::vector<Control*> FocusChain() const;
  bool IsInFocusChain(const Control* control) const;
  void MoveFocus(bool forward);
  bool KeyPress(const QKeyEvent& event);
  // Qt gave the keyboard focus to `widget`, the surface or a text field on it.
  void FocusArrived(QWidget* widget);
  void FocusControl(Control* control, bool selectText);

  WindowSurface* surface_ = nullptr;
  std::unique_ptr<Control> root_;
  UiSize size_;
  UiRect caption_;
  std::string skinPath_;
  bool relayoutNeeded_ = false;
  Control* hot_ = nullptr;
  Control* pushed_ = nullptr;
  Control* focused_ = nullptr;
  bool focusMarkShown_ = false;
};

}  // namespace ui

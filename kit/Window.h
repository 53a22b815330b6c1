#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/Control.h"
#include "kit/Geometry.h"
#include "kit/LayoutBuilder.h"
#include "kit/WeakCallback.h"

class QPainter;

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
  void SetFocus();
  std::u16string GetWindowText() const;

  WindowHandle GetHWND() const;
  // The owner's window object while it lives; null for none.
  Window* GetOwner() const;
  static Window* FromHandle(WindowHandle handle);
  // The active window of the program; null when none is.
  static WindowHandle GetForegroundWindow();

  Control* FindControl(const std::u16string& name) const;
  void VisitControls(const std::function<void(Control*)>& visit) const;

  // For the controls: the folder their image paths are relative to, and repaint requests. Only
  // the invalid rectangles are painted again.
  const std::string& GetSkinPath() const { return skinPath_; }
  void Invalidate(const UiRect& rect);
  // Lays the window out again before its next paint and repaints every control that moves.
  void NeedRelayout();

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
  bool IsCaptionAt(int x, int y) const;
  // Mouse input from the surface; a press returns whether a control took it.
  void MouseMove(int x, int y);
  bool MousePress(int x, int y);
  void MouseRelease(int x, int y);
  void MouseLeave();
  void SetHotControl(Control* control);
  void Click(Control* control, int x, int y);

  WindowSurface* surface_ = nullptr;
  std::unique_ptr<Control> root_;
  UiSize size_;
  UiRect caption_;
  std::string skinPath_;
  bool relayoutNeeded_ = false;
  Control* hot_ = nullptr;
  Control* pushed_ = nullptr;
};

}  // namespace ui

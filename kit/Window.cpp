#include "kit/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <utility>
#include <vector>

#include "kit/Painting.h"
#include "kit/WindowSurface.h"
#include "platform/Resources.h"

namespace ui {

Window::Window() = default;

Window::~Window() {
  // Controls first: their text fields live on the surface.
  hot_ = pushed_ = nullptr;
  root_.reset();
  if (surface_) {
    surface_->Detach();
    delete surface_;
  }
}

WindowHandle Window::Create(WindowHandle parent, const std::u16string& windowText) {
  auto* owner = static_cast<QWidget*>(parent);
  surface_ = new WindowSurface(this, owner);
  surface_->setWindowTitle(QString::fromStdU16String(windowText));
  if (owner) {
    surface_->winId();
    owner->winId();
    surface_->windowHandle()->setTransientParent(owner->windowHandle());
  }
  OnCreate();
  if (!root_) {
    surface_->Detach();
    delete surface_;
    surface_ = nullptr;
    return nullptr;
  }
  // Only now, so that the layout's placeholder texts, which the window has replaced while it set
  // itself up, are never measured.
  Arrange();
  return surface_;
}

void Window::AttachLayout(Layout layout, std::string skinPath) {
  skinPath_ = std::move(skinPath);
  root_ = std::move(layout.root);
  size_ = layout.size;
  caption_ = layout.caption;
  root_->SetWindow(this);
  if (surface_) surface_->setFixedSize(size_.width, size_.height);
  relayoutNeeded_ = true;
}

void Window::Close() {
  if (!surface_) return;
  QMetaObject::invokeMethod(surface_, [surface = surface_] { surface->close(); }, Qt::QueuedConnection);
}

void Window::ShowWindow(bool show, bool takeFocus) {
  if (!surface_) return;
  surface_->setVisible(show);
  if (show && takeFocus) {
    surface_->activateWindow();
  }
}

void Window::CenterWindow() {
  if (!surface_) return;
  QWidget* owner = surface_->owner();
  QRect area;
  if (owner && owner->isVisible() && !owner->isMinimized()) {
    area = owner->frameGeometry();
  } else {
    QScreen* screen = surface_->screen() ? surface_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    area = screen->availableGeometry();
  }
  const QSize size = surface_->frameGeometry().size();
  surface_->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

void Window::SetIcon(int id) {
  if (!surface_) return;
  const std::string_view bytes = platform::FindResource("ICON", id);
  QPixmap icon;
  if (icon.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()))) {
    surface_->setWindowIcon(QIcon(icon));
  }
}

void Window::EnableWindow(bool enable) {
  if (!surface_) return;
  if (!enable) {
    SetHotControl(nullptr);
    if (pushed_) pushed_->SetPushed(false);
    pushed_ = nullptr;
  }
  surface_->setEnabled(enable);
}

bool Window::IsWindowEnabled() const { return surface_ && surface_->isEnabled(); }

void Window::SetFocus() {
  if (!surface_) return;
  surface_->activateWindow();
  surface_->setFocus();
}

std::u16string Window::GetWindowText() const {
  return surface_ ? surface_->windowTitle().toStdU16String() : std::u16string();
}

WindowHandle Window::GetHWND() const { return surface_; }

Window* Window::GetOwner() const { return surface_ ? FromHandle(surface_->owner()) : nullptr; }

Window* Window::FromHandle(WindowHandle handle) {
  auto* surface = dynamic_cast<WindowSurface*>(static_cast<QWidget*>(handle));
  return surface ? surface->window() : nullptr;
}

WindowHandle Window::GetForegroundWindow() { return QApplication::activeWindow(); }

Control* Window::FindControl(const std::u16string& name) const {
  return root_ ? root_->FindSubControl(name) : nullptr;
}

void Window::VisitControls(const std::function<void(Control*)>& visit) const {
  if (root_) root_->VisitControls(visit);
}

void Window::Invalidate(const UiRect& rect) {
  if (surface_ && rect.Width() > 0 && rect.Height() > 0) surface_->update(ToQRect(rect));
}

void Window::NeedRelayout() {
  // Before the first layout (in Create) there is nothing to repaint yet.
  if (relayoutNeeded_) return;
  relayoutNeeded_ = true;
  // Queued ahead of the paint, which Qt posts at a lower priority, so that a paint covers the
  // controls that moved; the paint lays out itself should it come first.
  if (surface_)
    QMetaObject::invokeMethod(
        surface_, [surface = surface_] { if (Window* window = surface->window()) window->ArrangeIfNeeded(); },
        Qt::QueuedConnection);
}

void Window::Arrange() {
  relayoutNeeded_ = false;
  if (root_) root_->SetPos({0, 0, size_.width, size_.height});
}

void Window::ArrangeIfNeeded() {
  if (!relayoutNeeded_) return;
  std::vector<std::pair<Control*, UiRect>> before;
  VisitControls([&](Control* control) { before.emplace_back(control, control->GetPos()); });
  Arrange();
  for (const auto& [control, pos] : before) {
    if (control->GetPos() == pos) continue;
    Invalidate(pos);
    Invalidate(control->GetPos());
  }
}

void Window::Paint(QPainter& painter) {
  ArrangeIfNeeded();
  if (root_) root_->Paint(painter);
}

bool Window::IsCaptionAt(int x, int y) const {
  const UiRect area{caption_.left, caption_.top, size_.width - caption_.right, caption_.bottom};
  return area.Contains(x, y);
}

void Window::SetHotControl(Control* control) {
  if (control == hot_) return;
  if (hot_) hot_->SetHot(false);
  hot_ = control;
  if (hot_) hot_->SetHot(true);
  if (surface_) surface_->setCursor(hot_ && hot_->WantsHandCursor() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Window::MouseMove(int x, int y) {
  ArrangeIfNeeded();
  SetHotControl(root_ ? root_->FindControlAt(x, y) : nullptr);
}

bool Window::MousePress(int x, int y) {
  MouseMove(x, y);
  if (!hot_ || !hot_->IsInteractive()) return false;
  pushed_ = hot_;
  pushed_->SetPushed(true);
  return true;
}

void Window::MouseRelease(int x, int y) {
  Control* control = pushed_;
  if (!control) return;
  pushed_ = nullptr;
  control->SetPushed(false);
  // A handler may close this window or open another; stop once this one is gone.
  const std::weak_ptr<nbase::WeakFlag> alive = GetWeakFlag();
  if (!control->FireEvent(EventType::kMouseButtonUp, x, y) || alive.expired()) return;
  if (control->IsClickable() && control->IsEnabled() && control->GetPos().Contains(x, y)) Click(control, x, y);
}

void Window::Click(Control* control, int x, int y) {
  control->Activate();
  const std::weak_ptr<nbase::WeakFlag> alive = GetWeakFlag();
  if (!control->FireEvent(EventType::kClick, x, y) || alive.expired()) return;
  EventArgs args{EventType::kClick, control, x, y};
  OnClick(args);
}

void Window::MouseLeave() { SetHotControl(nullptr); }

}  // namespace ui

#include "kit/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "kit/Box.h"
#include "kit/Painting.h"
#include "kit/WindowSurface.h"
#include "platform/Resources.h"
#include "platform/WindowManagerHints.h"

namespace ui {
namespace {

// The theme's shadow image frames a window this far out from the window's edge.
constexpr int kShadowInset = 14;

}  // namespace

Window::Window() = default;

Window::~Window() {
  // Controls first: their text fields live on the surface.
  hot_ = pushed_ = focused_ = nullptr;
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
    platform::KeepOffTaskbar(*surface_->windowHandle());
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
  const int inset = GetClientInset();
  if (surface_) surface_->setFixedSize(size_.width + 2 * inset, size_.height + 2 * inset);
  relayoutNeeded_ = true;
}

void Window::Close() {
  if (!surface_) return;
  QMetaObject::invokeMethod(
      surface_, [surface = surface_] { surface->close(); }, Qt::QueuedConnection);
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
  if (icon.loadFromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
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
  FocusControl(IsInFocusChain(focused_) ? focused_ : nullptr, false);
}

std::u16string Window::GetWindowText() const {
  return surface_ ? surface_->windowTitle().toStdU16String() : std::u16string();
}

WindowHandle Window::GetHWND() const { return surface_; }

int Window::GetClientInset() const { return surface_ && surface_->IsShadowed() ? kShadowInset : 0; }

Window* Window::GetOwner() const { return surface_ ? FromHandle(surface_->owner()) : nullptr; }

Window* Window::FromHandle(WindowHandle handle) {
  auto* surface = dynamic_cast<WindowSurface*>(static_cast<QWidget*>(handle));
  return surface ? surface->window() : nullptr;
}

WindowHandle Window::GetForegroundWindow() { return QApplication::activeWindow(); }

Control* Window::FindControl(const std::u16string& name) const { return root_ ? root_->FindSubControl(name) : nullptr; }

void Window::VisitControls(const std::function<void(Control*)>& visit) const {
  if (root_) root_->VisitControls(visit);
}

void Window::Invalidate() {
  if (surface_) surface_->update();
}

void Window::Invalidate(const UiRect& rect) {
  if (!surface_ || rect.Width() <= 0 || rect.Height() <= 0) return;
  const int inset = GetClientInset();
  surface_->update(ToQRect(rect).translated(inset, inset));
}

void Window::NeedRelayout() {
  // Before the first layout (in Create) there is nothing to repaint yet.
  if (relayoutNeeded_) return;
  relayoutNeeded_ = true;
  // Queued ahead of the paint, which Qt posts at a lower priority, so that a paint covers the
  // controls that moved; the paint lays out itself should it come first.
  if (surface_)
    QMetaObject::invokeMethod(
        surface_,
        [surface = surface_] {
          if (Window* window = surface->window()) window->ArrangeIfNeeded();
        },
        Qt::QueuedConnection);
}

void Window::FontsChanged() {
  VisitControls([](Control* control) { control->FontsChanged(); });
  // Every text looks different, also where nothing moves.
  Invalidate();
  NeedRelayout();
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
  if (!root_) return;
  const int inset = GetClientInset();
  painter.save();
  painter.translate(inset, inset);
  root_->Paint(painter);
  // A text field shows its caret instead. As on the desktop, the mark appears once the keyboard has
  // moved the focus, not for a person who only uses the mouse; a control disabled or hidden since
  // keeps the focus but shows no mark, as the keyboard no longer reaches it.
  if (focusMarkShown_ && focused_ && focused_->GetKeyboardRole() != KeyboardRole::kText && surface_->hasFocus() &&
      IsInFocusChain(focused_)) {
    PaintFocusMark(painter, focused_->GetPos());
  }
  PaintEdge(painter);
  painter.restore();
}

void Window::PaintEdge(QPainter& painter) const {
  const int inset = GetClientInset();
  if (inset > 0) {
    // The theme's shadow image: its corners keep their size, its edges stretch along the window,
    // and the client area covers its middle.
    static const ImageSpec shadow = ParseImage(u"file='../public/bk/bk_shadow.png' corner='30,30,30,30'");
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    PaintImage(painter, {-inset, -inset, size_.width + inset, size_.height + inset}, shadow, skinPath_);
    painter.restore();
    return;
  }
  // Without translucency, a line a shade darker than the window's own background on its outermost
  // pixels keeps it apart from a desktop or a window of the same colour.
  const std::optional<std::uint32_t>& background = root_->GetBkColor();
  if (!background) return;
  painter.save();
  painter.setPen(QPen(ToQColor(*background).darker(200), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(0, 0, size_.width - 1, size_.height - 1));
  painter.restore();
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
  // A pressed control looks pushed only while the mouse is over it.
  if (pushed_) pushed_->SetPushed(pushed_->GetPos().Contains(x, y));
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
  // A press dragged off the control before its release does nothing, as on a native button.
  if (control->GetPos().Contains(x, y)) Release(control, x, y);
}

void Window::Release(Control* control, int x, int y) {
  // A handler may close this window or open another; stop once this one is gone.
  const std::weak_ptr<nbase::WeakFlag> alive = GetWeakFlag();
  if (!control->FireEvent(EventType::kMouseButtonUp, x, y) || alive.expired()) return;
  if (control->IsClickable() && control->IsEnabled()) Click(control, x, y);
}

void Window::Click(Control* control, int x, int y) {
  control->Activate();
  const std::weak_ptr<nbase::WeakFlag> alive = GetWeakFlag();
  if (!control->FireEvent(EventType::kClick, x, y) || alive.expired()) return;
  EventArgs args{EventType::kClick, control, x, y};
  OnClick(args);
}

void Window::MouseLeave() { SetHotControl(nullptr); }

namespace {

// Below `control`, in layout order, what the keyboard can reach: what the mouse can reach too.
void CollectFocusChain(Control& control, std::vector<Control*>& chain) {
  if (!control.IsVisible() || !control.IsEnabled()) return;
  if (auto* box = dynamic_cast<Box*>(&control)) {
    for (const auto& child : box->Children()) CollectFocusChain(*child, chain);
  } else if (control.GetKeyboardRole() != KeyboardRole::kNone) {
    chain.push_back(&control);
  }
}

}  // namespace

std::vector<Control*> Window::FocusChain() const {
  std::vector<Control*> chain;
  if (root_) CollectFocusChain(*root_, chain);
  return chain;
}

bool Window::IsInFocusChain(const Control* control) const {
  const std::vector<Control*> chain = FocusChain();
  return std::find(chain.begin(), chain.end(), control) != chain.end();
}

void Window::MoveFocus(bool forward) {
  const std::vector<Control*> chain = FocusChain();
  if (chain.empty()) return;
  // The focused control's place in layout order, which the chain follows: how many of the chain
  // come before it. A control disabled or hidden since it took the focus keeps its place, so Tab
  // goes on to the control after it rather than back to the start.
  std::size_t before = 0;
  bool found = false;
  VisitControls([&](Control* control) {
    if (found) return;
    if (control == focused_) {
      found = true;
    } else if (before < chain.size() && chain[before] == control) {
      ++before;
    }
  });
  std::size_t next = 0;
  if (!found) {
    next = forward ? 0 : chain.size() - 1;
  } else if (forward) {
    const bool inChain = before < chain.size() && chain[before] == focused_;
    next = (before + (inChain ? 1 : 0)) % chain.size();
  } else {
    next = (before + chain.size() - 1) % chain.size();
  }
  focusMarkShown_ = true;
  FocusControl(chain[next], true);
}

bool Window::KeyPress(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const int key = event.key();
  if (key == Qt::Key_Escape) {
    // An owned window is a dialog: Escape closes it as its close button does.
    if (!GetOwner()) return false;
    Close();
    return true;
  }
  const bool space = key == Qt::Key_Space;
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if ((!space && !enter) || !focused_) return false;
  const KeyboardRole role = focused_->GetKeyboardRole();
  if (role != KeyboardRole::kPress && !(space && role == KeyboardRole::kToggle)) return false;
  if (!IsInFocusChain(focused_)) return false;
  // A key held down presses once.
  if (event.isAutoRepeat()) return true;
  const UiRect& pos = focused_->GetPos();
  Release(focused_, (pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2);
  return true;
}

void Window::FocusArrived(QWidget* widget) {
  // The kit notes the controls it focuses on the surface itself; a field may also take the focus
  // from a click or from the desktop.
  if (widget == surface_) return;
  Control* field = nullptr;
  VisitControls([&](Control* control) {
    if (control->NativeField() == widget) field = control;
  });
  if (!field || field == focused_) return;
  focused_ = field;
  Invalidate();
}

void Window::FocusControl(Control* control, bool selectText) {
  focused_ = control;
  QWidget* field = control ? control->NativeField() : nullptr;
  // A field reached by Tab selects its text; one given its focus back keeps its caret.
  (field ? field : surface_)->setFocus(selectText ? Qt::TabFocusReason : Qt::OtherFocusReason);
  Invalidate();
}

}  // namespace ui

/*
 * Holds the behaviour every control shares. Attributes from layouts and style classes set the
 * layout fields. The enabled, pushed and hot flags decide which colours and images are painted,
 * and event handlers are kept per event type. Changes that only alter the look repaint the
 * control's rectangle through the window. Changes that may move things also ask the window for a
 * new layout. Until SetWindow gives a window, changes are only stored.
 */
#include "kit/Control.h"

#include <QPainter>
#include <QString>
#include <QStringList>

#include "kit/GlobalManager.h"
#include "kit/Painting.h"
#include "kit/Window.h"

namespace ui {

Control::Control() = default;

Control::~Control() = default;

void Control::SetAttribute(const std::u16string& name, const std::u16string& value) {
  // Each recognised name falls through to NeedRelayout, and an unknown name returns before it.
  // Because a class applies its attributes through this same method, whichever of the class and a
  // direct attribute is set later wins.
  if (name == u"class") SetClass(value);
  else if (name == u"name") name_ = value;
  else if (name == u"width") fixedWidth_ = ParseLength(value);
  else if (name == u"height") fixedHeight_ = ParseLength(value);
  else if (name == u"margin") margin_ = ParseRect(value);
  else if (name == u"padding") padding_ = ParseRect(value);
  else if (name == u"float") float_ = ParseBool(value);
  else if (name == u"halign") horAlign_ = ParseHorAlign(value);
  else if (name == u"valign") verAlign_ = ParseVerAlign(value);
  else if (name == u"bkcolor") bkColor_ = ParseColor(value);
  else if (name == u"hotcolor") hotColor_ = ParseColor(value);
  else if (name == u"bkimage") bkImage_ = ParseImage(value);
  else if (name == u"normalimage") stateImages_[State::kNormal] = ParseImage(value);
  else if (name == u"hotimage") stateImages_[State::kHot] = ParseImage(value);
  else if (name == u"pushedimage") stateImages_[State::kPushed] = ParseImage(value);
  else if (name == u"disabledimage") stateImages_[State::kDisabled] = ParseImage(value);
  else if (name == u"cursortype") handCursor_ = value == u"hand";
  else if (name == u"visible") visible_ = ParseBool(value);
  else if (name == u"enabled") SetEnabled(ParseBool(value));
  else return;
  NeedRelayout();
}

void Control::SetClass(const std::u16string& classes) {
  class_ = classes;
  // Names are split on blanks, and empty pieces from repeated blanks are dropped. Unknown class
  // names are skipped. With "a b", the attributes of b are applied after those of a and win where
  // both set the same name.
  const QStringList names = QString::fromStdU16String(classes).split(u' ', Qt::SkipEmptyParts);
  for (const QString& name : names) {
    const ClassAttributes* attributes = GlobalManager::GetClass(name.toStdU16String());
    if (!attributes) continue;
    for (const auto& [attribute, value] : *attributes) SetAttribute(attribute, value);
  }
}

void Control::AttachEvent(EventType type, EventCallback callback) { handlers_[type].push_back(std::move(callback)); }

bool Control::FireEvent(EventType type, int x, int y) {
  auto found = handlers_.find(type);
  // A type with no handlers counts as not stopped.
  if (found == handlers_.end()) return true;
  // A handler may attach further handlers; run those that were there when the event came.
  const std::vector<EventCallback> handlers = found->second;
  for (const EventCallback& handler : handlers) {
    // Each handler gets its own fresh arguments, so changes one handler makes to them do not reach
    // the next.
    EventArgs args{type, this, x, y};
    if (!handler(&args)) return false;
  }
  return true;
}

// A handler of any type makes the control interactive, even when it is not clickable.
bool Control::IsInteractive() const { return IsClickable() || !handlers_.empty(); }

void Control::SetEnabled(bool enabled) {
  // This early return, and the ones in SetHot and SetPushed, skip the repaint when nothing
  // changed.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void Control::SetHot(bool hot) {
  if (hot == hot_) return;
  hot_ = hot;
  Invalidate();
}

void Control::SetPushed(bool pushed) {
  if (pushed == pushed_) return;
  pushed_ = pushed;
  Invalidate();
}

void Control::SetPos(const UiRect& pos) { pos_ = pos; }

UiSize Control::EstimateSize() const {
  UiSize size{fixedWidth_, fixedHeight_};
  // Content is measured only for an auto side; stretch (-1) and fixed numbers pass through. For
  // example, width 80 with auto height and content 40x18 gives 80x18.
  if (size.width == kSizeAuto || size.height == kSizeAuto) {
    const UiSize content = EstimateContent();
    if (size.width == kSizeAuto) size.width = content.width;
    if (size.height == kSizeAuto) size.height = content.height;
  }
  return size;
}

Control* Control::FindSubControl(const std::u16string& name) { return name == name_ ? this : nullptr; }

// Contains excludes the right and bottom edges, so adjacent controls never both match one point.
Control* Control::FindControlAt(int x, int y) { return visible_ && enabled_ && pos_.Contains(x, y) ? this : nullptr; }

void Control::SetWindow(Window* window) { window_ = window; }

Control::State Control::GetState() const {
  // Precedence is disabled, then pushed, then hot, so a pushed control under the mouse reports
  // pushed.
  if (!enabled_) return State::kDisabled;
  if (pushed_) return State::kPushed;
  if (hot_) return State::kHot;
  return State::kNormal;
}

void Control::Paint(QPainter& painter) {
  // Each layer below is painted over the one before it: background colour, hot colour, background
  // image, state image, then text.
  if (!visible_ || pos_.Width() <= 0 || pos_.Height() <= 0) return;
  if (bkColor_) painter.fillRect(ToQRect(pos_), ToQColor(*bkColor_));
  const State state = GetState();
  if (hotColor_ && (state == State::kHot || state == State::kPushed)) {
    painter.fillRect(ToQRect(pos_), ToQColor(*hotColor_));
  }
  DrawImage(painter, bkImage_);
  PaintStatusImage(painter);
  PaintText(painter);
}

void Control::PaintStatusImage(QPainter& painter) { DrawImage(painter, StateImage(GetState())); }

const ImageSpec& Control::StateImage(State state) const {
  // An empty static spec is returned by reference, so callers always get a valid object even when
  // no image is set.
  static const ImageSpec none;
  auto found = stateImages_.find(state);
  if (found != stateImages_.end()) return found->second;
  found = stateImages_.find(State::kNormal);
  return found != stateImages_.end() ? found->second : none;
}

void Control::DrawImage(QPainter& painter, const ImageSpec& image) const {
  // Without a window there is no skin path, so nothing is drawn.
  if (window_) PaintImage(painter, pos_, image, window_->GetSkinPath());
}

void Control::Invalidate() const {
  if (window_) window_->Invalidate(pos_);
}

// What changed may change the control's size, and with it the place of others; the window
// repaints those that move once it has laid them out again.
void Control::NeedRelayout() const {
  // Before the control joins a window there is nothing to repaint or lay out.
  if (!window_) return;
  Invalidate();
  window_->NeedRelayout();
}

}  // namespace ui

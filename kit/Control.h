#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/Attributes.h"
#include "kit/EventArgs.h"
#include "kit/Geometry.h"

class QPainter;
class QWidget;

// The base of every control: its place in the layout, background, state images and events.
namespace ui {

class Window;

// kPress: Space and Enter press it as a click would (buttons, links); kToggle: Space does (check
// boxes, options); kText: it takes the typing itself (text fields).
enum class KeyboardRole { kNone, kPress, kToggle, kText };

class Control {
 public:
  Control();
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::u16string& GetName() const { return name_; }
  void SetName(const std::u16string& name) { name_ = name; }

  // One layout or class attribute; unknown names are ignored.
  virtual void SetAttribute(const std::u16string& name, const std::u16string& value);
  // Applies the attributes of the named classes of global.xml (separated by blanks) at this point.
  void SetClass(const std::u16string& classes);
  // The classes named last, by the layout or by SetClass.
  const std::u16string& GetClass() const { return class_; }

  void AttachClick(EventCallback callback) { AttachEvent(EventType::kClick, std::move(callback)); }
  void AttachButtonUp(EventCallback callback) { AttachEvent(EventType::kMouseButtonUp, std::move(callback)); }
  // Runs the handlers of `type` in order; false when one of them asked to stop.
  bool FireEvent(EventType type, int x, int y);

  // The control's own reaction to a click, before the click handlers run.
  virtual void Activate() {}
  virtual bool IsClickable() const { return false; }
  // Takes mouse presses (and so is no part of the caption area by which the window is dragged).
  virtual bool IsInteractive() const;
  // How the keyboard reaches the control; every control with a role is a stop of the Tab order.
  virtual KeyboardRole GetKeyboardRole() const { return IsInteractive() ? KeyboardRole::kPress : KeyboardRole::kNone; }
  // Kit-internal: the native widget that takes the keyboard for the control (a text field's); null
  // for the controls that the window's surface serves.
  virtual QWidget* NativeField() const { return nullptr; }

  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  bool IsVisible() const { return visible_; }
  bool WantsHandCursor() const { return handCursor_; }
  void SetHot(bool hot);
  void SetPushed(bool pushed);

  // Layout.
  const UiRect& GetPos() const { return pos_; }
  virtual void SetPos(const UiRect& pos);
  int GetFixedWidth() const { return fixedWidth_; }
  int GetFixedHeight() const { return fixedHeight_; }
  const UiRect& GetMargin() const { return margin_; }
  const UiRect& GetPadding() const { return padding_; }
  bool IsFloat() const { return float_; }
  const std::optional<std::uint32_t>& GetBkColor() const { return bkColor_; }
  HorAlign GetHorAlign() const { return horAlign_; }
  VerAlign GetVerAlign() const { return verAlign_; }
  // The size the control wants: fixed numbers as they are, auto from its content, stretch as -1.
  UiSize EstimateSize() const;

  virtual Control* FindSubControl(const std::u16string& name);
  // The innermost visible, enabled control under the point that is not a mere container.
  virtual Control* FindControlAt(int x, int y);
  virtual void VisitControls(const std::function<void(Control*)>& visit) { visit(this); }

  // Called when the control joins a window's tree.
  virtual void SetWindow(Window* window);
  // The theme's fonts changed; a control that hands its font to a native widget hands it again.
  virtual void FontsChanged() {}
  Window* GetWindow() const { return window_; }

  virtual void Paint(QPainter& painter);

 protected:
  enum class State { kNormal, kHot, kPushed, kDisabled };
  State GetState() const;

  virtual UiSize EstimateContent() const { return {}; }
  virtual void PaintStatusImage(QPainter& painter);
  virtual void PaintText(QPainter& painter) { (void)painter; }

  // The state image for `state`, falling back to the normal one.
  const ImageSpec& StateImage(State state) const;
  void DrawImage(QPainter& painter, const ImageSpec& image) const;
  // Repaints the control's rectangle.
  void Invalidate() const;
  // Repaints the control and lays the window out again before its next paint.
  void NeedRelayout() const;

  int fixedWidth_ = kSizeStretch;
  int fixedHeight_ = kSizeStretch;

 private:
  void AttachEvent(EventType type, EventCallback callback);

  std::u16string name_;
  std::u16string class_;
  Window* window_ = nullptr;
  UiRect pos_;
  UiRect margin_;
  UiRect padding_;
  bool float_ = false;
  HorAlign horAlign_ = HorAlign::kLeft;
  VerAlign verAlign_ = VerAlign::kTop;
  std::optional<std::uint32_t> bkColor_;
  std::optional<std::uint32_t> hotColor_;
  ImageSpec bkImage_;
  std::map<State, ImageSpec> stateImages_;
  bool handCursor_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool hot_ = false;
  bool pushed_ = false;
  std::map<EventType, std::vector<EventCallback>> handlers_;
};

}  // namespace ui

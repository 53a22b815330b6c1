/*
 * Adds the ticked state to a button. Setting it repaints the box, and the layout attributes for
 * the ticked images and the ticked text colour are stored apart from the button's own. Painting
 * and text colour use those stored values only while the box is ticked; otherwise, or when none
 * fits, the button's behaviour applies.
 */
#include "kit/CheckBox.h"

namespace ui {

template <typename InheritType>
void CheckBoxTemplate<InheritType>::Selected(bool selected) {
  // A repeated value returns here, so it causes no repaint.
  if (selected == selected_) return;
  selected_ = selected;
  this->Invalidate();
}

template <typename InheritType>
void CheckBoxTemplate<InheritType>::SetAttribute(const std::u16string& name, const std::u16string& value) {
  if (name == u"selectednormalimage") selectedImages_[State::kNormal] = ParseImage(value);
  else if (name == u"selectedhotimage") selectedImages_[State::kHot] = ParseImage(value);
  else if (name == u"selectedpushedimage") selectedImages_[State::kPushed] = ParseImage(value);
  else if (name == u"selecteddisabledimage") selectedImages_[State::kDisabled] = ParseImage(value);
  else if (name == u"selectednormaltextcolor") selectedTextColor_ = ParseColor(value);
  else if (name == u"selected") Selected(ParseBool(value));
  else return ButtonTemplate<InheritType>::SetAttribute(name, value);
  // Only recognised names reach this repaint; unknown names were handed to the button's
  // SetAttribute and returned before it.
  this->Invalidate();
}

template <typename InheritType>
void CheckBoxTemplate<InheritType>::PaintStatusImage(QPainter& painter) {
  if (!selected_) return ButtonTemplate<InheritType>::PaintStatusImage(painter);
  const State state = this->GetState();
  auto found = selectedImages_.find(state);
  // Fallback order: the ticked image for the current state, then the ticked normal image, then the
  // unticked state images. For example, a ticked, hot box with only selectednormalimage set draws
  // that image.
  if (found == selectedImages_.end()) found = selectedImages_.find(State::kNormal);
  if (found == selectedImages_.end()) return ButtonTemplate<InheritType>::PaintStatusImage(painter);
  this->DrawImage(painter, found->second);
}

template <typename InheritType>
std::uint32_t CheckBoxTemplate<InheritType>::TextColor(State state) const {
  // The ticked colour holds in every state but disabled, so a disabled ticked box keeps the
  // label's disabled colour.
  if (selected_ && selectedTextColor_ && state != State::kDisabled) return *selectedTextColor_;
  return ButtonTemplate<InheritType>::TextColor(state);
}

// Explicit instantiation for Control, matching the extern declaration in the header, so these
// member definitions are compiled in this file alone.
template class CheckBoxTemplate<Control>;

}  // namespace ui

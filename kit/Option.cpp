/*
 * Makes options exclusive within a group. Selecting one walks every control of its window and
 * clears any other selected option with the same nonempty group name.
 */
#include "kit/Option.h"

#include "kit/Window.h"

namespace ui {

template <typename InheritType>
void OptionTemplate<InheritType>::Selected(bool selected) {
  CheckBoxTemplate<InheritType>::Selected(selected);
  Window* window = this->GetWindow();
  if (!selected || group_.empty() || !window) return;
  window->VisitControls([this](Control* control) {
    auto* other = dynamic_cast<OptionTemplate*>(control);
    if (other && other != this && other->group_ == group_ && other->IsSelected()) {
      // Calls the base Selected directly so that the cleared option does not start its own group
      // walk.
      other->CheckBoxTemplate<InheritType>::Selected(false);
    }
  });
}

template <typename InheritType>
void OptionTemplate<InheritType>::SetAttribute(const std::u16string& name, const std::u16string& value) {
  if (name == u"group") group_ = value;
  else CheckBoxTemplate<InheritType>::SetAttribute(name, value);
}

template class OptionTemplate<Control>;

}  // namespace ui

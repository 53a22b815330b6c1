#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "kit/Button.h"

// A button with a ticked state, which a click toggles, and images and text colour of its own for
// the ticked state.
namespace ui {

template <typename InheritType = Control>
class CheckBoxTemplate : public ButtonTemplate<InheritType> {
 public:
  CheckBoxTemplate() { this->textAlign_ = HorAlign::kLeft; }

  bool IsSelected() const { return selected_; }
  virtual void Selected(bool selected);

  void Activate() override { Selected(!selected_); }
  KeyboardRole GetKeyboardRole() const override { return KeyboardRole::kToggle; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

 protected:
  using State = typename ButtonTemplate<InheritType>::State;

  void PaintStatusImage(QPainter& painter) override;
  std::uint32_t TextColor(State state) const override;

 private:
  bool selected_ = false;
  std::map<State, ImageSpec> selectedImages_;
  std::optional<std::uint32_t> selectedTextColor_;
};

using CheckBox = CheckBoxTemplate<Control>;

extern template class CheckBoxTemplate<Control>;

}  // namespace ui

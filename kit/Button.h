#pragma once

#include "kit/Label.h"

// A label that takes clicks; its text is centred.
namespace ui {

template <typename InheritType = Control>
class ButtonTemplate : public LabelTemplate<InheritType> {
 public:
  ButtonTemplate() { this->textAlign_ = HorAlign::kCenter; }

  bool IsClickable() const override { return true; }
};

using Button = ButtonTemplate<Control>;

}  // namespace ui

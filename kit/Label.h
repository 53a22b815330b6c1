#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/Control.h"

// A control with one line of text: font from global.xml, colours by state, padding and alignment.
// Without a width or height of its own it takes the size of its text.
namespace ui {

template <typename InheritType = Control>
class LabelTemplate : public InheritType {
 public:
  LabelTemplate();

  void SetText(const std::u16string& text);
  const std::u16string& GetText() const { return text_; }

  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

 protected:
  using State = typename InheritType::State;

  UiSize EstimateContent() const override;
  void PaintText(QPainter& painter) override;
  // The colour of the text in `state`, falling back to the normal one and then the theme's default.
  virtual std::uint32_t TextColor(State state) const;

  HorAlign textAlign_ = HorAlign::kLeft;

 private:
  std::u16string text_;
  std::u16string font_;
  UiRect textPadding_;
  std::optional<std::uint32_t> normalTextColor_;
  std::optional<std::uint32_t> hotTextColor_;
  std::optional<std::uint32_t> pushedTextColor_;
  std::optional<std::uint32_t> disabledTextColor_;
};

using Label = LabelTemplate<Control>;

extern template class LabelTemplate<Control>;

}  // namespace ui

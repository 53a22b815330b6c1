#pragma once

#include <cstdint>
#include <optional>

#include "kit/Control.h"

// A bar filled from the left (or the bottom) in proportion to its value between min and max.
namespace ui {

class Progress : public Control {
 public:
  // Stores the value and redraws the bar when the value changed.
  void SetValue(double value);
  double GetValue() const { return value_; }

  void SetAttribute(const std::u16string& name, const std::u16string& value) override;
  void Paint(QPainter& painter) override;

 private:
  double value_ = 0;
  double min_ = 0;
  double max_ = 100;
  bool horizontal_ = true;
  std::optional<std::uint32_t> progressColor_;
};

}  // namespace ui

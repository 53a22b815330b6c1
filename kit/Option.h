#pragma once

#include <string>

#include "kit/CheckBox.h"

// A check box in a group of the same window: selecting one clears the others, and a click never
// clears the one clicked.
namespace ui {

template <typename InheritType = Control>
class OptionTemplate : public CheckBoxTemplate<InheritType> {
 public:
  void Selected(bool selected) override;
  void Activate() override { Selected(true); }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  const std::u16string& GetGroup() const { return group_; }

 private:
  std::u16string group_;
};

using Option = OptionTemplate<Control>;

extern template class OptionTemplate<Control>;

}  // namespace ui

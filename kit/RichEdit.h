#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kit/Control.h"

// An editable line of plain text: a native text field over the control's rectangle less its
// padding; the control draws the background.
namespace ui {

class LineEditHost;

class RichEdit : public Control {
 public:
  RichEdit();
  ~RichEdit() override;

  std::u16string GetText() const;
  void SetText(const std::u16string& text);

  void SetAttribute(const std::u16string& name, const std::u16string& value) override;
  void SetPos(const UiRect& pos) override;
  void SetWindow(Window* window) override;
  void FontsChanged() override { SetWindow(GetWindow()); }
  bool IsInteractive() const override { return true; }
  KeyboardRole GetKeyboardRole() const override { return KeyboardRole::kText; }
  QWidget* NativeField() const override;

 private:
  std::unique_ptr<LineEditHost> field_;
  std::u16string text_;  // while no field exists
  std::u16string font_;
  std::optional<std::uint32_t> textColor_;
};

}  // namespace ui

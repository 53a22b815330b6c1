#pragma once

#include <string>

#include "kit/Window.h"

// The base of the program's windows: builds the control tree from the window's skin file, then
// lets the window set itself up; the buttons named "closebtn" and "minbtn" close and minimise it.
namespace ui {

class WindowImplBase : public Window {
 public:
  virtual std::u16string GetWindowClassName() const = 0;
  // Called once, inside Create, after the controls exist.
  virtual void InitWindow() {}
  // The skin file is read from the theme folder's subfolder `GetSkinFolder()`.
  virtual std::u16string GetSkinFolder() = 0;
  virtual std::u16string GetSkinFile() = 0;

 protected:
  void OnCreate() override;
  void OnClick(EventArgs& args) override;
};

}  // namespace ui

#pragma once

#include <string>

#include "kit/WindowImplBase.h"

namespace testing_support {

// A window of a theme layout with no behaviour of its own: the layout's controls as they are.
class SkinWindow : public ui::WindowImplBase {
 public:
  SkinWindow(std::u16string folder, std::u16string file) : folder_(std::move(folder)), file_(std::move(file)) {}

  std::u16string GetWindowClassName() const override { return u"SkinWindow"; }
  std::u16string GetSkinFolder() override { return folder_; }
  std::u16string GetSkinFile() override { return file_; }

 private:
  std::u16string folder_;
  std::u16string file_;
};

}  // namespace testing_support

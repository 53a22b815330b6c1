#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/WindowImplBase.h"
#include "platform/Quit.h"
#include "tests/support/UiLoop.h"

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

// Inside the UI loop: shows a window of the layout `file` in the theme's `folder`, runs `check` on it
// once it is in front, then deletes it and ends the loop.
template <typename Check>
void WithSkinWindow(const char16_t* folder, const char16_t* file, Check check) {
  RunUiLoop([&] {
    auto* window = new SkinWindow(folder, file);
    ASSERT_NE(window->Create(nullptr, u""), nullptr);
    ASSERT_TRUE(ShowInFront(*window));
    check(*window);
    delete window;
    platform::PostQuitMessage(0);
  });
}

}  // namespace testing_support

#pragma once

#include <gtest/gtest.h>

#include "forms/MyUIMainForm.h"
#include "tests/support/UiLoop.h"

namespace testing_support {

// Creates, centres and shows a main window (MyUIMainForm or a subclass) as the start-up does, waits
// until it is in front, runs `check` on it inside the UI loop, then closes it with its close button;
// returns the loop's quit code.
template <typename Form = MyUIMainForm, typename Check>
int WithMainWindow(Check check, Display display = Display::kOffscreen) {
  return RunUiLoop(
      [&] {
        auto* form = new Form();
        ASSERT_NE(form->Create(nullptr, u"ZelvaneShareDLClient"), nullptr);
        form->CenterWindow();
        // The desktop activates a window shortly after it is shown; a person clicks only after that.
        ASSERT_TRUE(ShowInFront(*form));
        check(*form);
        ui::Control* close = form->FindControl(u"closebtn");
        ASSERT_NE(close, nullptr);
        Click(*form, *close);
      },
      display);
}

}  // namespace testing_support

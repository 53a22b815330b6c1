#pragma once

#include <gtest/gtest.h>

#include "tests/support/UiLoop.h"
#include "ui/MyUIMainForm.h"

namespace testing_support {

// Creates, centres and shows a main window (MyUIMainForm or a subclass) as the start-up does, runs
// `check` on it inside the UI loop, then closes it with its close button; returns the loop's quit
// code.
template <typename Form = MyUIMainForm, typename Check>
int WithMainWindow(Check check) {
  return RunUiLoop([&] {
    auto* form = new Form();
    ASSERT_NE(form->Create(nullptr, u"ZelvaneShareDLClient"), nullptr);
    form->CenterWindow();
    form->ShowWindow(true, true);
    check(*form);
    ui::Control* close = form->FindControl(u"closebtn");
    ASSERT_NE(close, nullptr);
    Click(*form, *close);
  });
}

}  // namespace testing_support

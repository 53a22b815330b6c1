#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "kit/Window.h"

namespace testing_support {

// Thrown by Get once it has failed the test: nothing after it could run without the control.
// RunUiLoop stops it, so the loop ends as after any fatal failure in its `init`.
class MissingControl : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The control called `name` in `window`, as a T. A missing one fails the test and ends it; call it
// from the test's own code, not from a handler that the kit runs.
template <typename T = ui::Control>
T& Get(const ui::Window& window, const std::u16string& name) {
  auto* control = dynamic_cast<T*>(window.FindControl(name));
  if (!control) {
    const std::string shown(name.begin(), name.end());
    [&] { FAIL() << "no control '" << shown << "' of the type asked for"; }();
    throw MissingControl(shown);
  }
  return *control;
}

// The name of the control that has the focus of `window`; "(none)" when none has it.
inline std::u16string FocusName(const ui::Window& window) {
  const ui::Control* focused = window.GetFocusedControl();
  return focused ? focused->GetName() : u"(none)";
}

}  // namespace testing_support

#pragma once

#include <functional>
#include <string>

#include "kit/Window.h"

namespace testing_support {

// A left click, press and release, on the middle of `control` where the window shows it now.
void Click(ui::Window& window, const ui::Control& control);

// The shown kit window whose class is `className`; null for none.
ui::Window* FindWindowByClass(const std::u16string& className);

// Handles the UI thread's events until `condition` holds; false when it still does not after a minute.
bool ProcessEventsUntil(const std::function<bool()>& condition);

}  // namespace testing_support

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/Window.h"

namespace testing_support {

// A left click, press and release, on the middle of `control` where the window shows it now.
void Click(ui::Window& window, const ui::Control& control);

// The shown kit windows whose class is `className`.
std::vector<ui::Window*> WindowsOfClass(const std::u16string& className);

// Handles the UI thread's events until `condition` holds; false when it still does not after a minute.
bool ProcessEventsUntil(const std::function<bool()>& condition);

}  // namespace testing_support

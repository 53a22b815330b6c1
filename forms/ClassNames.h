#pragma once

#include <string>

// The window-class names; the main window's also names the single-instance guard.
namespace main_window {
extern const std::u16string kClassName;
}

namespace setting_window {
extern const std::u16string kClassName;
}

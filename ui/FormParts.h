#pragma once

#include <string>

#include "kit/Window.h"
#include "text/MyLanguageTable.h"

// What both windows do alike: the same icon, texts of the current language, and controls found
// by layout name and kind.
namespace forms {

// The executable's icon, which both windows show.
constexpr int kIconId = 101;

inline std::u16string Text(const std::u16string& id) { return MyLanguageTable::Instance().GetText(id); }

// The control of that name, when it is of kind T; null otherwise.
template <typename T>
T* Find(const ui::Window& window, const std::u16string& name) {
  return dynamic_cast<T*>(window.FindControl(name));
}

}  // namespace forms

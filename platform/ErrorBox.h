#pragma once

#include <functional>
#include <string>

// The error message box: one OK button and the error icon. The call returns once the user has
// dismissed the box. With an owner window (on the UI thread) the box is modal over it; without one
// (from the download worker) it stands alone and leaves the windows usable.
namespace platform {

using WindowHandle = void*;  // the kit's native window; null for no owner

void ShowErrorBox(const std::u16string& text, const std::u16string& caption, WindowHandle owner = nullptr);

using ErrorBoxFunction =
    std::function<void(const std::u16string& text, const std::u16string& caption, WindowHandle owner)>;

// The UI kit puts the real box in place at start-up; until then the text goes to standard error.
void SetErrorBoxImplementation(ErrorBoxFunction box);
// Tests record the boxes instead of showing them; an empty function removes the hook.
void SetErrorBoxHook(ErrorBoxFunction hook);

}  // namespace platform

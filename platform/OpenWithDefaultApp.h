#pragma once

#include <functional>
#include <string>

// Opens a file or a web address with the desktop's default application, as a double click would,
// and returns at once without waiting for the program. A program that cannot be started is not
// reported: the caller has nothing to tell the user.
namespace platform {

void OpenWithDefaultApp(const std::u16string& target);

// Tests record the targets instead of starting programs; an empty function removes the hook.
void SetOpenWithDefaultAppHook(std::function<void(const std::u16string& target)> hook);

}  // namespace platform

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ErrorBox.h"

// The desktop's folder chooser: folders only, none preselected, opened at the user's home folder,
// modal over `owner`.
namespace platform {

// The chosen folder's path as the chooser gives it; none when the user cancelled.
std::optional<std::u16string> ChooseFolder(WindowHandle owner);

// Tests answer in place of a person; an empty function restores the chooser.
void SetFolderChooserHook(std::function<std::optional<std::u16string>(WindowHandle owner)> hook);

}  // namespace platform

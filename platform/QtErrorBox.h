#pragma once

// Puts the Qt error box behind platform::ShowErrorBox.
namespace platform {

void InstallErrorBox();

}  // namespace platform

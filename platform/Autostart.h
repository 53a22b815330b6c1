#pragma once

#include <string>

// Start with the desktop session: an XDG autostart entry "ZelvaneShareDLClient.desktop" in
// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart) that runs the client's executable.
// Failures are not reported: the setting is a convenience, and nothing reads it back.
namespace platform {

// The full path of the running executable; empty if the system does not say.
std::string ExecutablePath();

void WriteAutostartEntry(const std::string& executablePath);
void DeleteAutostartEntry();

// The entry's text for an executable path, quoted as desktop entries require.
std::string AutostartEntryText(const std::string& executablePath);

}  // namespace platform

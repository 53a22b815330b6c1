#pragma once

#include <functional>
#include <string_view>

// Diagnostic lines for a developer watching the client; there is no log file.
namespace platform {

// Writes one line (bytes as they are) to standard error.
void OutputDebugLine(std::string_view line);

// Tests capture the lines instead; an empty function restores standard error.
void SetDebugOutputHook(std::function<void(std::string_view)> hook);

}  // namespace platform

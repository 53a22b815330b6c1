#pragma once

#include <string>

// The folder for the program's per-user runtime files (the single-instance lock and socket):
// $XDG_RUNTIME_DIR, or else a 0700 folder of the user's own under /tmp. Empty when neither can be
// had safely.
namespace platform {

std::string RuntimeDir();

// The path of the runtime file `name` (UTF-8) in that folder; empty without the folder.
std::string RuntimeFilePath(const std::string& name);

}  // namespace platform

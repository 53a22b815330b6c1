#pragma once

#include <string>

// One running instance per user: an exclusive lock on a file named after the program in the
// user's runtime folder, held until the process ends; the kernel drops it then, however it ends.
// A second instance asks the first to flash its main window over a local socket of the same name.
namespace platform {

// False only when another instance holds the lock. Any other failure lets this process run as the
// only one.
bool AcquireSingleInstance(const std::u16string& name);

// Asks the instance that holds the lock to flash its main window; nothing happens when it does
// not listen (yet, or any more).
void RequestFlash(const std::u16string& name);

// The socket path on which the instance of `name` listens; empty without a runtime folder.
std::string FlashSocketPath(const std::u16string& name);

}  // namespace platform

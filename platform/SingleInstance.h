#pragma once

#include <sys/un.h>

#include <optional>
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

// The address of the local socket on which the instance of `name` listens, in the runtime folder;
// none without that folder, or when the path is too long for a socket address.
std::optional<sockaddr_un> FlashSocketAddress(const std::u16string& name);

}  // namespace platform

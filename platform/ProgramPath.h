#pragma once

#include <string>

namespace platform {

// The file that exec would run for `name`: `name` itself when it holds a slash, else the first
// executable `name` in a folder of PATH. Empty when there is none. Looked up before a fork, since
// the child of a threaded process may not search PATH itself: that reads the environment, which
// another thread may be changing at the fork.
std::string FindProgram(const std::string& name);

}  // namespace platform

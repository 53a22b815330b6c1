/*
 * Adds /32 addresses to the loopback interface by running `ip` in child processes, refusing unless
 * lo is the namespace's only interface.
 */
#include "tests/support/NetworkAddresses.h"

#include <net/if.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {
namespace {

bool OnlyLoopback() {
  struct if_nameindex* interfaces = if_nameindex();
  if (!interfaces) return false;
  int count = 0;
  bool loopback = false;
  // The list ends at an entry whose index is 0.
  for (const struct if_nameindex* i = interfaces; i->if_index != 0; ++i) {
    ++count;
    loopback = loopback || std::strcmp(i->if_name, "lo") == 0;
  }
  if_freenameindex(interfaces);
  // True only for exactly one interface, and it must be named lo.
  return count == 1 && loopback;
}

bool Run(const std::vector<std::string>& argv) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // The status 127 makes the parent report a failed exec as a failed command.
    _exit(127);
  }
  int status = 0;
  // Success means the child exited normally with status 0; a signal counts as failure.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool AddAddressesToLoopback(const std::vector<std::string>& addresses) {
  if (!OnlyLoopback()) return false;
  for (const std::string& address : addresses) {
    // Stops at the first failure; addresses added before it stay.
    if (!Run({"ip", "address", "add", address + "/32", "dev", "lo"})) return false;
  }
  return true;
}

}  // namespace testing_support

/*
 * Prepares a test's network namespace by running `ip` commands through RunProgram: a veth pair
 * carrying a non-loopback address, or extra /32 addresses on lo when lo is the only interface.
 */
#include "tests/support/NetworkNamespace.h"

#include <net/if.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace testing_support {
namespace {

bool OnlyLoopback() {
  struct if_nameindex* interfaces = if_nameindex();
  if (!interfaces) return false;
  int count = 0;
  bool loopback = false;
  // Counts every interface up to the terminating entry with index 0.
  for (const struct if_nameindex* i = interfaces; i->if_index != 0; ++i) {
    ++count;
    loopback = loopback || std::strcmp(i->if_name, "lo") == 0;
  }
  if_freenameindex(interfaces);
  return count == 1 && loopback;
}

// Runs each command in turn; false at the first that fails.
bool RunAll(const std::vector<std::vector<std::string>>& commands) {
  for (const std::vector<std::string>& command : commands) {
    int exitCode = -1;
    // exitCode starts at -1, so only a reported 0 lets the next command run.
    RunProgram(command, &exitCode);
    if (exitCode != 0) return false;
  }
  return true;
}

}  // namespace

bool AddNonLoopbackAddress() {
  // The order matters: the pair must exist before zelvane0 gets its address, and both ends are
  // brought up last.
  return RunAll({
      {"ip", "link", "add", "zelvane0", "type", "veth", "peer", "name", "zelvane1"},
      {"ip", "address", "add", "198.51.100.1/24", "dev", "zelvane0"},
      {"ip", "link", "set", "zelvane0", "up"},
      {"ip", "link", "set", "zelvane1", "up"},
  });
}

bool AddAddressesToLoopback(const std::vector<std::string>& addresses) {
  // With an empty `addresses` list, nothing is run and the result is true.
  if (!OnlyLoopback()) return false;
  std::vector<std::vector<std::string>> commands;
  for (const std::string& address : addresses)
    commands.push_back({"ip", "address", "add", address + "/32", "dev", "lo"});
  return RunAll(commands);
}

}  // namespace testing_support

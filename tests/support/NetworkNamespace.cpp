#include "tests/support/NetworkNamespace.h"

#include <string>
#include <vector>

#include "tests/support/XServer.h"  // RunProgram

namespace testing_support {

bool AddNonLoopbackAddress() {
  const std::vector<std::vector<std::string>> commands = {
      {"ip", "link", "add", "zelvane0", "type", "veth", "peer", "name", "zelvane1"},
      {"ip", "address", "add", "198.51.100.1/24", "dev", "zelvane0"},
      {"ip", "link", "set", "zelvane0", "up"},
      {"ip", "link", "set", "zelvane1", "up"},
  };
  for (const std::vector<std::string>& command : commands) {
    int exitCode = -1;
    RunProgram(command, &exitCode);
    if (exitCode != 0) return false;
  }
  return true;
}

}  // namespace testing_support

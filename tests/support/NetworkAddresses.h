#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Puts each IPv4 address of `addresses` on the loopback interface, so that peers of a test can
// listen on addresses outside the private and loopback ranges. Only in a network namespace that
// holds nothing but loopback, as each network test has (tools/netns-run.sh); false anywhere else,
// or when an address cannot be added.
bool AddAddressesToLoopback(const std::vector<std::string>& addresses);

}  // namespace testing_support

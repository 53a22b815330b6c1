#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Gives the test's own network namespace (NETWORK tests only) an address that is not loopback:
// 198.51.100.1 on one end of a veth pair whose other end lies in the same namespace, with no route
// out, so nothing sent from it leaves the namespace. libtorrent runs its DHT only on such an
// address. False when the pair cannot be made.
bool AddNonLoopbackAddress();

// Puts each IPv4 address of `addresses` on the loopback interface, so that peers of a test can
// listen on addresses outside the private and loopback ranges, which libtorrent does not treat as
// local. Only in a namespace that holds nothing but loopback, as each NETWORK test's does at its
// start; false anywhere else, or when an address cannot be added.
bool AddAddressesToLoopback(const std::vector<std::string>& addresses);

}  // namespace testing_support

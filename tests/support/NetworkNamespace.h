#pragma once

#include <string>

namespace testing_support {

// Gives the test's own network namespace (NETWORK tests only) an address that is not loopback:
// 198.51.100.1 on one end of a veth pair whose other end lies in the same namespace, with no route
// out, so nothing sent from it leaves the namespace. libtorrent runs its DHT only on such an
// address. False when the pair cannot be made.
bool AddNonLoopbackAddress();

}  // namespace testing_support

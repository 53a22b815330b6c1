#pragma once

// Deployment settings of the network side, defined by the deployment library that the program links.
namespace deployment {
// DHT bootstrap routers as "host:port" entries joined by commas.
extern const char kDhtBootstrapNodes[];
// CA file that verifies the torrent hosts; empty means the system's store.
extern const char kCaBundle[];
// A torrent-file fetch gives up when it cannot connect within this many seconds...
extern const long kConnectTimeoutSeconds;
// ...or when it moves less than one byte a second for this many seconds...
extern const long kLowSpeedTimeSeconds;
// ...or when it has lasted this many seconds in all, however slowly the server goes on...
extern const long kFetchTimeLimitSeconds;
// ...or when its body would hold more than this many bytes.
extern const long long kFetchSizeLimitBytes;
}  // namespace deployment

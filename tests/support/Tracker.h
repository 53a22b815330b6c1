#pragma once

#include <memory>
#include <string>

#include "tests/support/ChildProcess.h"

namespace testing_support {

// A real BitTorrent tracker on 127.0.0.1 (tools/fixtures/tracker.py): compact peer lists that
// leave the asking peer out. Start a fresh one per test, so that no swarm outlives its test.
class Tracker {
 public:
  Tracker();

  // "http://127.0.0.1:<port>/announce"
  std::string AnnounceUrl() const;
  // Waits until a peer on `ip` has announced (with `event`, such as "completed", when one is
  // given); false when none did within `timeoutMs`.
  bool WaitForAnnounceFrom(const std::string& ip, int timeoutMs = 30000, const std::string& event = "");

 private:
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

}  // namespace testing_support

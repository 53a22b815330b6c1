/*
 * Starts the tracker script as a child process and learns its port from the first line it prints.
 * Later lines it prints are scanned to spot an announce from a given peer address, optionally with
 * a given event.
 */
#include "tests/support/Tracker.h"

#include <chrono>
#include <stdexcept>
#include <vector>

namespace testing_support {

Tracker::Tracker()
    : process_(std::make_unique<ChildProcess>(std::vector<std::string>{
          "/usr/bin/python3", std::string(ZELVANE_FIXTURES_DIR) + "/tracker.py", "--bind", "127.0.0.1"})) {
  const std::string line = process_->ReadLine();
  // Any first line that does not begin with "PORT ", including an empty one, aborts construction.
  if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("tracker did not start");
  port_ = std::stoi(line.substr(5));
}

std::string Tracker::AnnounceUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/announce"; }

bool Tracker::WaitForAnnounceFrom(const std::string& ip, int timeoutMs, const std::string& event) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const std::string wanted = "ANNOUNCE " + ip + " ";
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    const std::string line = process_->ReadLine(static_cast<int>(left));
    // An empty line from the child ends the wait as a failure.
    if (line.empty()) return false;
    // The event is taken as the last space-separated word of the line.
    const bool eventMatches = event.empty() || line.substr(line.rfind(' ') + 1) == event;
    if (line.rfind(wanted, 0) == 0 && eventMatches) return true;
  }
}

}  // namespace testing_support

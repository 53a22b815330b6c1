#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

// A fixed delay for every packet that netfilter queue 0 of a network namespace holds, as tc netem
// would give one on a kernel that has it: the packets are let through in arrival order, each once
// `delay` has passed since it arrived. Only the packets' ids cross into this process, never their
// data. Runs on a thread of its own from construction to destruction.
class DelayLine {
 public:
  // Throws when the queue cannot be bound in /run/netns/`netns`.
  DelayLine(const std::string& netns, std::chrono::microseconds delay);
  ~DelayLine();
  DelayLine(const DelayLine&) = delete;
  DelayLine& operator=(const DelayLine&) = delete;

  // Packets let through so far, and how late on average they went, beyond their delay.
  std::uint64_t Packets() const { return packets_; }
  double MeanLatenessMs() const { return packets_ ? lateNs_ / 1e6 / static_cast<double>(packets_) : 0; }
  // Times that the kernel had to drop notices because this process fell behind.
  std::uint64_t Overruns() const { return overruns_; }

 private:
  void Run();

  int socket_ = -1;
  const std::chrono::microseconds delay_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> packets_{0};
  std::atomic<double> lateNs_{0};
  std::atomic<std::uint64_t> overruns_{0};
  std::thread thread_;
};

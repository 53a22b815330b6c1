#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A reading of a process's clocks: steady seconds (one clock for every process of the machine) and
// CPU-seconds of all its threads so far.
struct ClockReading {
  double wallSeconds = -1;
  double cpuSeconds = -1;  // user + system
};
// This process's clocks, for a program that measures phases of its own run.
ClockReading ReadProcessClocks();
// The clocks of the running process `pid`; CPU-seconds -1 when they cannot be read.
ClockReading ReadProcessClocks(pid_t pid);

// What one run of a program cost, as the kernel accounts it.
struct Measured {
  ClockReading start;  // when it was started, CPU 0
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user + system
  long peakRssKiB = 0;
  bool succeeded = false;  // exit code 0
  // The program's clocks when `payloadSeen` (given to RunMeasured) first held; -1 when it never did.
  ClockReading firstPayload;
};

// Starts `argv` with standard output and error appended to `log`, inside the named network
// namespace (/run/netns/`netns`) when one is given; it is killed should the benchmark die.
pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log, const std::string& netns = "");
// Waits for the end of `pid`, which Spawn started at `start`.
Measured Reap(pid_t pid, const ClockReading& start);

// Runs `argv` to its end with its output appended to `log`. While it runs, `payloadSeen`, when
// given, is asked every millisecond until it first holds: the moment the payload first flows, seen
// from outside, so that every client is timed alike.
Measured RunMeasured(const std::vector<std::string>& argv, const std::filesystem::path& log,
                     const std::function<bool()>& payloadSeen = {});

// Seconds to write `bytes` sequentially to a new file at `path` and fdatasync it: what the disk
// can take at best.
double TimeSyncedWrite(const std::filesystem::path& path, std::uint64_t bytes);

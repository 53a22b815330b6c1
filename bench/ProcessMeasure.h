#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What one run of a program cost, as the kernel accounts it.
struct Measured {
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user + system
  long peakRssKiB = 0;
  bool succeeded = false;  // exit code 0
};

// Runs `argv` to its end with standard output and error appended to `log`.
Measured RunMeasured(const std::vector<std::string>& argv, const std::filesystem::path& log);

// A reading of this process's clocks: steady seconds and CPU-seconds of all its threads so far, for
// a program that measures phases of its own run.
struct ClockReading {
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user + system
};
ClockReading ReadProcessClocks();

// Seconds to write `bytes` sequentially to a new file at `path` and fdatasync it: what the disk
// can take at best.
double TimeSyncedWrite(const std::filesystem::path& path, std::uint64_t bytes);

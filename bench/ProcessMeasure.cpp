/*
 * Starts a program with its output appended to a log, waits for it, and reads what the kernel
 * accounted for it: wall time on the steady clock, user plus system CPU, and peak resident memory.
 * RunMeasured combines Spawn and Reap with a watcher thread that polls a caller's predicate every
 * millisecond and reads the child's clocks the first time it holds. TimeSyncedWrite times a
 * sequential write to disk as a ceiling for comparison.
 */
#include "bench/ProcessMeasure.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "tests/support/ChildProcess.h"

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ClockReading ReadProcessClocks() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {SteadySeconds(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime)};
}

ClockReading ReadProcessClocks(pid_t pid) {
  // CPU stays -1 unless both calls for the other process's CPU clock succeed.
  ClockReading r{SteadySeconds(), -1};
  clockid_t clock;
  timespec cpu{};
  if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &cpu) == 0)
    r.cpuSeconds = static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
  return r;
}

pid_t Spawn(const std::vector<std::string>& argv, const std::filesystem::path& log, const std::string& netns) {
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (out < 0) throw std::runtime_error("cannot write " + log.string());
  // The parent's copy of the log descriptor is closed on both paths once the child has been
  // started or has failed to start.
  try {
    const pid_t child = testing_support::StartProgram(argv, {out, out, netns});
    close(out);
    return child;
  } catch (...) {
    close(out);
    throw;
  }
}

Measured Reap(pid_t pid, const ClockReading& start) {
  int status = 0;
  rusage usage{};
  // wait4 gives the finished child's own resource usage, not this process's.
  wait4(pid, &status, 0, &usage);
  Measured m;
  m.start = start;
  m.wallSeconds = SteadySeconds() - start.wallSeconds;
  m.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  m.peakRssKiB = usage.ru_maxrss;
  m.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

Measured RunMeasured(const std::vector<std::string>& argv, const std::filesystem::path& log,
                     const std::function<bool()>& payloadSeen) {
  // The child has spent no CPU yet, so the start reading is 0.
  const ClockReading start{SteadySeconds(), 0};
  const pid_t child = Spawn(argv, log);
  std::atomic<bool> ended{false};
  // Keeps its -1 readings when the predicate never holds.
  ClockReading firstPayload;
  std::thread watch;
  if (payloadSeen) {
    watch = std::thread([&] {
      while (!ended) {
        if (payloadSeen()) {
          firstPayload = ReadProcessClocks(child);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  Measured m = Reap(child, start);
  // Set only after the child is reaped, so the watcher stops polling once the process has ended.
  ended = true;
  if (watch.joinable()) watch.join();
  m.firstPayload = firstPayload;
  return m;
}

double TimeSyncedWrite(const std::filesystem::path& path, std::uint64_t bytes) {
  std::vector<char> block(1 << 20, '\x5a');
  const auto start = std::chrono::steady_clock::now();
  // The file is opened after the clock starts, so opening it is part of the time.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path.string());
  for (std::uint64_t done = 0; done < bytes;) {
    const ssize_t n = write(fd, block.data(), std::min<std::uint64_t>(block.size(), bytes - done));
    if (n <= 0) throw std::runtime_error("write failed");
    done += static_cast<std::uint64_t>(n);
  }
  // The flush is timed too, so the figure counts data that has reached the disk.
  fdatasync(fd);
  close(fd);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(path);
  return seconds;
}

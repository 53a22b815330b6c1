#include "bench/ProcessMeasure.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

Measured RunMeasured(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Measured m;
  m.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  m.peakRssKiB = usage.ru_maxrss;
  m.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

ClockReading ReadProcessClocks() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  ClockReading r;
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  r.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return r;
}

double TimeSyncedWrite(const std::filesystem::path& path, std::uint64_t bytes) {
  std::vector<char> block(1 << 20, '\x5a');
  const auto start = std::chrono::steady_clock::now();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path.string());
  for (std::uint64_t done = 0; done < bytes;) {
    const ssize_t n = write(fd, block.data(), std::min<std::uint64_t>(block.size(), bytes - done));
    if (n <= 0) throw std::runtime_error("write failed");
    done += static_cast<std::uint64_t>(n);
  }
  fdatasync(fd);
  close(fd);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(path);
  return seconds;
}

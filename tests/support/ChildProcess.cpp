#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/ProgramPath.h"

namespace testing_support {
namespace {

// The exit code of a child that ended with `status`: 128 plus the signal's number when a signal
// ended it.
int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Starts `argv` with its standard output going into a new pipe, whose read end it gives through
// `out`. No other child inherits either end.
pid_t StartWithOutputPipe(const std::vector<std::string>& argv, int& out) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  ProgramSetup setup;
  setup.output = fds[1];
  pid_t pid = -1;
  try {
    pid = StartProgram(argv, setup);
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  out = fds[0];
  return pid;
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& argv, const ProgramSetup& setup) {
  // Everything the child needs is made before the fork: between fork and exec the child may only
  // make system calls, since another thread (libtorrent's, Qt's) may have held the allocator's
  // lock at the fork, and that lock stays held in the child for ever.
  const std::string program = platform::FindProgram(argv.empty() ? std::string() : argv[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const std::string nsPath = setup.netns.empty() ? std::string() : "/run/netns/" + setup.netns;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child != 0) return child;
  // A child must not outlive its parent: a test that dies (a failed sanitizer check) would leave
  // servers holding ctest's pipes open. A parent that died before the request was made sends no
  // signal any more.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  if (!nsPath.empty()) {
    const int ns = open(nsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (ns < 0 || setns(ns, CLONE_NEWNET) != 0) _exit(126);
    close(ns);
  }
  if (setup.output >= 0) dup2(setup.output, STDOUT_FILENO);
  if (setup.error >= 0) dup2(setup.error, STDERR_FILENO);
  if (!program.empty()) execv(program.c_str(), args.data());
  _exit(127);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv) { pid_ = StartWithOutputPipe(argv, out_); }

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) close(out_);
}

void ChildProcess::Terminate() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  WaitForExit(std::chrono::seconds(10));
}

int ChildProcess::WaitForExit(std::chrono::milliseconds patience) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  return ExitCode(status);
}

std::string ChildProcess::ReadLine(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) return {};
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

std::string RunProgram(const std::vector<std::string>& argv, int* exitCode) {
  int out = -1;
  const pid_t pid = StartWithOutputPipe(argv, out);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(out);
  int status = 0;
  waitpid(pid, &status, 0);
  if (exitCode) *exitCode = ExitCode(status);
  return output;
}

}  // namespace testing_support

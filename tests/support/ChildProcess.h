#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

// Where a started program's standard output and error go (-1: this process's own), and the network
// namespace it runs in (/run/netns/`netns`; empty: this process's).
struct ProgramSetup {
  int output = -1;
  int error = -1;
  std::string netns;
};

// Starts `argv` (looked up in PATH) as a child that is killed when the thread that started it ends,
// and so when this process dies. It exits with 127 when the program cannot be run, 126 when the
// namespace cannot be entered. Throws when no child can be made.
pid_t StartProgram(const std::vector<std::string>& argv, const ProgramSetup& setup = {});

// A helper program that a test starts and that ends with the test: killed and reaped on destruction.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line that the program writes to its standard output, without the newline; empty
  // when it ended or wrote nothing within `timeoutMs`.
  std::string ReadLine(int timeoutMs = 20000);

  // Asks the program to end (SIGTERM) and reaps it; one that ignores the request is killed.
  void Terminate();

  // Waits up to `patience` for the program to end by itself and gives its exit code (128 plus the
  // signal's number when a signal ended it); -1 when it still ran, and it is then killed.
  int WaitForExit(std::chrono::milliseconds patience);

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
};

// Runs a program (xdotool, xprop, wmctrl, ip, ...) to its end and gives its standard output; its
// exit code through `exitCode` when asked (127 when it could not be started).
std::string RunProgram(const std::vector<std::string>& argv, int* exitCode = nullptr);

}  // namespace testing_support

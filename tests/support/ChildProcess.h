#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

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

}  // namespace testing_support

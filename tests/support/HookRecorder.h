#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ErrorBox.h"

namespace testing_support {

struct RecordedBox {
  std::u16string text;
  std::u16string caption;
  platform::WindowHandle owner;  // null for a box of its own
};

// Puts recorders in place of what needs a person or the desktop (the error box, launching
// programs) and captures the debug output; removes them again on destruction.
class HookRecorder {
 public:
  HookRecorder();
  ~HookRecorder();
  HookRecorder(const HookRecorder&) = delete;
  HookRecorder& operator=(const HookRecorder&) = delete;

  // Runs inside every error box, on the thread that shows it, before the box is "dismissed".
  void WhileBoxIsOpen(std::function<void()> action);
  // Runs with every debug line, on the thread that writes it, before the line is recorded.
  void WhenDebugLine(std::function<void(const std::string&)> action);

  std::vector<std::string> DebugLines() const;
  std::vector<RecordedBox> Boxes() const;
  std::vector<std::u16string> Launches() const;

  // Waits until a debug line equal to `line` has arrived `count` times; false on time-out.
  bool WaitForDebugLine(const std::string& line, int count = 1,
                        std::chrono::milliseconds timeout = std::chrono::seconds(30));

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::function<void()> whileOpen_;
  std::function<void(const std::string&)> whenDebugLine_;
  std::vector<std::string> debugLines_;
  std::vector<RecordedBox> boxes_;
  std::vector<std::u16string> launches_;
};

// Polls `condition` every 20 ms until it holds; false when it still does not after `timeout`.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace testing_support

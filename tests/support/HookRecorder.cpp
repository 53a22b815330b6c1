/*
 * Puts recorders in place of the platform's debug-output, error-box and launch hooks for the
 * object's lifetime and keeps what they receive in vectors guarded by one mutex. The getters
 * return copies taken under that mutex. WaitForDebugLine sleeps on a condition variable that the
 * debug hook signals. Each optional test action is copied out under the lock and run after it is
 * released, so an action may call the getters without deadlocking on the non-recursive mutex.
 */
#include "tests/support/HookRecorder.h"

#include <algorithm>
#include <thread>

#include "platform/DebugOutput.h"
#include "platform/ErrorBox.h"
#include "platform/OpenWithDefaultApp.h"

namespace testing_support {

HookRecorder::HookRecorder() {
  platform::SetDebugOutputHook([this](std::string_view line) {
    // Copied so that the action runs unlocked. The line is stored only after the action returns,
    // so a waiter sees it only once the action has finished.
    std::function<void(const std::string&)> action;
    {
      std::lock_guard<std::mutex> guard(lock_);
      action = whenDebugLine_;
    }
    if (action) action(std::string(line));
    std::lock_guard<std::mutex> guard(lock_);
    debugLines_.emplace_back(line);
    // Wakes WaitForDebugLine, which checks its count again.
    changed_.notify_all();
  });
  platform::SetErrorBoxHook(
      [this](const std::u16string& text, const std::u16string& caption, platform::WindowHandle owner) {
        std::function<void()> action;
        {
          std::lock_guard<std::mutex> guard(lock_);
          // Recorded before the action runs, so the action already finds this box in Boxes().
          boxes_.push_back({text, caption, owner});
          action = whileOpen_;
        }
        if (action) action();
      });
  platform::SetOpenWithDefaultAppHook([this](const std::u16string& target) {
    std::lock_guard<std::mutex> guard(lock_);
    launches_.push_back(target);
  });
}

HookRecorder::~HookRecorder() {
  // Cleared first, so no hook can call into this object once its members are gone.
  platform::SetOpenWithDefaultAppHook(nullptr);
  platform::SetErrorBoxHook(nullptr);
  platform::SetDebugOutputHook(nullptr);
}

void HookRecorder::WhileBoxIsOpen(std::function<void()> action) {
  std::lock_guard<std::mutex> guard(lock_);
  whileOpen_ = std::move(action);
}

void HookRecorder::WhenDebugLine(std::function<void(const std::string&)> action) {
  std::lock_guard<std::mutex> guard(lock_);
  whenDebugLine_ = std::move(action);
}

std::vector<std::string> HookRecorder::DebugLines() const {
  std::lock_guard<std::mutex> guard(lock_);
  return debugLines_;
}

std::vector<RecordedBox> HookRecorder::Boxes() const {
  std::lock_guard<std::mutex> guard(lock_);
  return boxes_;
}

std::vector<std::u16string> HookRecorder::Launches() const {
  std::lock_guard<std::mutex> guard(lock_);
  return launches_;
}

bool HookRecorder::WaitForDebugLine(const std::string& line, int count, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> guard(lock_);
  // The predicate is checked before any wait, so lines that arrived earlier count too. For
  // example, count 2 returns as soon as two equal lines are stored.
  return changed_.wait_for(guard, timeout,
                           [&] { return std::count(debugLines_.begin(), debugLines_.end(), line) >= count; });
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    // The condition is tested before the deadline, so a zero timeout still gives it one try.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace testing_support

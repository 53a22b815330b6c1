#include "platform/DebugOutput.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {
namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

std::function<void(std::string_view)>& Hook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

}  // namespace

void OutputDebugLine(std::string_view line) {
  std::lock_guard<std::mutex> guard(HookLock());
  if (Hook()) {
    Hook()(line);
    return;
  }
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void SetDebugOutputHook(std::function<void(std::string_view)> hook) {
  std::lock_guard<std::mutex> guard(HookLock());
  Hook() = std::move(hook);
}

}  // namespace platform

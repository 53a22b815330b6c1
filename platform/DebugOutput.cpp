#include "platform/DebugOutput.h"

#include <cstdio>
#include <string>

#include "platform/Hook.h"

namespace platform {
namespace {

Hook<void(std::string_view)>& TestHook() {
  static Hook<void(std::string_view)> hook;
  return hook;
}

}  // namespace

void OutputDebugLine(std::string_view line) {
  if (const auto hook = TestHook().Get()) {
    hook(line);
    return;
  }
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);  // one write, so lines of two threads do not mix
}

void SetDebugOutputHook(std::function<void(std::string_view)> hook) { TestHook().Set(std::move(hook)); }

}  // namespace platform

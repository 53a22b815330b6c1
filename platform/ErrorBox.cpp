#include "platform/ErrorBox.h"

#include <cstdio>
#include <mutex>

#include "platform/Utf.h"

namespace platform {
namespace {

struct Boxes {
  std::mutex lock;
  ErrorBoxFunction implementation;
  ErrorBoxFunction hook;
};

Boxes& State() {
  static Boxes boxes;
  return boxes;
}

}  // namespace

void ShowErrorBox(const std::u16string& text, const std::u16string& caption, WindowHandle owner) {
  ErrorBoxFunction box;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    box = State().hook ? State().hook : State().implementation;
  }
  // Called outside the lock: the box waits for the user.
  if (box) {
    box(text, caption, owner);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str());
}

void SetErrorBoxImplementation(ErrorBoxFunction box) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().implementation = std::move(box);
}

void SetErrorBoxHook(ErrorBoxFunction hook) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().hook = std::move(hook);
}

}  // namespace platform

/*
 * Picks who shows an error box: a test hook first, then the implementation the UI kit installed,
 * and without either a line on standard error. Each choice sits in its own static Hook, so it may
 * be set and read from any thread.
 */
#include "platform/ErrorBox.h"

#include <cstdio>

#include "platform/Hook.h"
#include "platform/Utf.h"

namespace platform {
namespace {

Hook<void(const std::u16string&, const std::u16string&, WindowHandle)>& Implementation() {
  static Hook<void(const std::u16string&, const std::u16string&, WindowHandle)> box;
  return box;
}

Hook<void(const std::u16string&, const std::u16string&, WindowHandle)>& TestHook() {
  static Hook<void(const std::u16string&, const std::u16string&, WindowHandle)> hook;
  return hook;
}

}  // namespace

void ShowErrorBox(const std::u16string& text, const std::u16string& caption, WindowHandle owner) {
  // The hook wins even after an implementation is installed, so tests never open a real box.
  ErrorBoxFunction box = TestHook().Get();
  if (!box) box = Implementation().Get();
  if (box) {
    box(text, caption, owner);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str());
}

void SetErrorBoxImplementation(ErrorBoxFunction box) { Implementation().Set(std::move(box)); }

void SetErrorBoxHook(ErrorBoxFunction hook) { TestHook().Set(std::move(hook)); }

}  // namespace platform

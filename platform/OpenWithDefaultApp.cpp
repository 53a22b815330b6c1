#include "platform/OpenWithDefaultApp.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Hook.h"
#include "platform/Utf.h"

namespace platform {
namespace {

Hook<void(const std::u16string&)>& TestHook() {
  static Hook<void(const std::u16string&)> hook;
  return hook;
}

// xdg-open in a grandchild, so that the client neither waits for it nor leaves a zombie behind.
// The target is one argument of its own: no shell ever sees it.
void Launch(const std::string& target) {
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    setsid();
    if (fork() == 0) {
      execlp("xdg-open", "xdg-open", target.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

}  // namespace

void OpenWithDefaultApp(const std::u16string& target) {
  if (const auto hook = TestHook().Get()) {
    hook(target);
    return;
  }
  Launch(Utf16ToUtf8(target));
}

void SetOpenWithDefaultAppHook(std::function<void(const std::u16string&)> hook) { TestHook().Set(std::move(hook)); }

}  // namespace platform

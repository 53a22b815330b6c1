#include "platform/OpenWithDefaultApp.h"

#include <sys/wait.h>
#include <unistd.h>

#include <mutex>

#include "platform/Utf.h"

namespace platform {
namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

std::function<void(const std::u16string&)>& Hook() {
  static std::function<void(const std::u16string&)> hook;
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
  std::function<void(const std::u16string&)> hook;
  {
    std::lock_guard<std::mutex> guard(HookLock());
    hook = Hook();
  }
  if (hook) {
    hook(target);
    return;
  }
  Launch(Utf16ToUtf8(target));
}

void SetOpenWithDefaultAppHook(std::function<void(const std::u16string&)> hook) {
  std::lock_guard<std::mutex> guard(HookLock());
  Hook() = std::move(hook);
}

}  // namespace platform

#include "platform/OpenWithDefaultApp.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Hook.h"
#include "platform/ProgramPath.h"
#include "platform/Utf.h"

namespace platform {
namespace {

Hook<void(const std::u16string&)>& TestHook() {
  static Hook<void(const std::u16string&)> hook;
  return hook;
}

// Closes every descriptor above standard error. Only system calls: this runs between fork and exec.
void CloseInheritedDescriptors(int openLimit) {
  if (close_range(3, ~0U, 0) == 0) return;
  for (int fd = 3; fd < openLimit; ++fd) close(fd);
}

// xdg-open in a grandchild, so that the client neither waits for it nor leaves a zombie behind.
// The target is one argument of its own: no shell ever sees it. The program gets only standard
// input, output and error: it must not hold the client's BitTorrent sockets, or any other
// descriptor that lacks close-on-exec, for as long as it runs, which may be after the client ends.
void Launch(const std::string& target) {
  // Found and set out before the fork: the children only make system calls.
  const std::string program = FindProgram("xdg-open");
  if (program.empty()) return;
  char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(target.c_str()), nullptr};
  const int openLimit = static_cast<int>(sysconf(_SC_OPEN_MAX));
  const pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    setsid();
    if (fork() == 0) {
      CloseInheritedDescriptors(openLimit);
      execv(program.c_str(), argv);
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

#include "tests/support/XServer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

// Only a bound on waiting for the window manager, never a measure of speed.
constexpr auto kPatience = std::chrono::seconds(30);

// A window manager that follows EWMH names its check window on the root once it manages the screen.
bool WindowManagerIsUp() {
  int code = 0;
  const std::string out = RunProgram({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &code);
  return code == 0 && out.find("window id #") != std::string::npos;
}

}  // namespace

XServer::XServer(bool withWindowManager) {
  // Xvfb picks a free display itself and writes its number to the descriptor it is given.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
  const std::string number = server_->ReadLine();
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
  if (!withWindowManager) return;

  windowManager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"});
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!WindowManagerIsUp()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("openbox did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

XServer::~XServer() {
  // Gently, so that the server removes its lock file and socket.
  if (windowManager_) windowManager_->Terminate();
  server_->Terminate();
  unsetenv("DISPLAY");
}

std::string RunProgram(const std::vector<std::string>& argv, int* exitCode) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);

  std::string output;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  if (exitCode) *exitCode = spawned != 0 ? 127 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return output;
}

}  // namespace testing_support

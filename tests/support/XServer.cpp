#include "tests/support/XServer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

// Only a bound on waiting for the server and the window manager, never a measure of speed.
constexpr auto kPatience = std::chrono::seconds(30);
// Clear of the displays of a desktop session.
constexpr int kFirstDisplay = 20;
constexpr int kDisplaysToTry = 200;

// Whether a server listens on display `number` in this network namespace: by its abstract socket,
// which no server of another namespace can stand in for, as one can for the socket file under /tmp.
bool ListensHere(int number) {
  std::ifstream sockets("/proc/net/unix");
  const std::string name = " @/tmp/.X11-unix/X" + std::to_string(number);
  for (std::string line; std::getline(sockets, line);) {
    if (line.size() >= name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0) return true;
  }
  return false;
}

// A window manager that follows EWMH names its check window on the root once it manages the screen.
bool WindowManagerIsUp() {
  int code = 0;
  const std::string out = RunProgram({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &code);
  return code == 0 && out.find("window id #") != std::string::npos;
}

}  // namespace

XServer::XServer(bool withWindowManager) {
  // Left to pick a display itself (-displayfd), Xvfb takes the lowest one whose socket is free and
  // locks nothing; in a fresh network namespace every socket is free, so servers of tests running
  // side by side would share a number and with it the socket and keymap files under /tmp. A number
  // asked for is locked machine-wide, and a server that finds it taken ends at once: then the next
  // number is tried. Without -noreset the server starts afresh whenever its last client leaves and
  // drops whoever connects meanwhile: a probe that has just left would cost the window manager its
  // connection.
  const auto serverDeadline = std::chrono::steady_clock::now() + kPatience;
  for (int number = kFirstDisplay; number < kFirstDisplay + kDisplaysToTry && !server_; ++number) {
    const std::string display = ":" + std::to_string(number);
    auto server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    while (!server->HasEnded()) {
      if (ListensHere(number)) {
        server_ = std::move(server);
        display_ = display;
        break;
      }
      if (std::chrono::steady_clock::now() > serverDeadline) throw std::runtime_error("Xvfb did not start");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (!server_) throw std::runtime_error("Xvfb found no free display");
  setenv("DISPLAY", display_.c_str(), 1);
  // The display has no session bus; without an address D-Bus clients (Qt among them) try to start
  // one through the display, which fails and leaks. An address that leads nowhere fails at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelvane-test-bus", 1);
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
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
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

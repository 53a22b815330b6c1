#include "tests/support/XServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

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

// A compositing manager owns the screen's _NET_WM_CM_S0 selection once it composites.
bool CompositorIsUp() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool up = false;
  if (!xcb_connection_has_error(connection)) {
    const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (atom) {
      xcb_get_selection_owner_reply_t* owner =
          xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
      up = owner && owner->owner != XCB_WINDOW_NONE;
      std::free(owner);
      std::free(atom);
    }
  }
  xcb_disconnect(connection);
  return up;
}

// Takes the X servers' lock file of a display for this process, holding our process id; a lock
// whose process has gone is taken over. False when another holds it.
bool TakeXLock(const std::string& path) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd >= 0) {
      char pid[12];
      std::snprintf(pid, sizeof pid, "%10d\n", static_cast<int>(getpid()));
      const bool written = write(fd, pid, 11) == 11;
      close(fd);
      return written;
    }
    char holder[12] = {};
    const int existing = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (existing < 0) continue;
    const bool read = ::read(existing, holder, 11) > 0;
    close(existing);
    if (!read || kill(std::atoi(holder), 0) == 0 || errno != ESRCH) return false;
    unlink(path.c_str());
  }
  return false;
}

void WaitFor(bool (*isUp)(), const char* what) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!isUp()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(std::string(what) + " did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

// A display number held for this process. Against the other tests, by an exclusive lock on a file
// of ours, which the kernel gives up when the process dies however it dies: two tests can never
// both see a stale lock file and take it over. Against other X servers, by their lock file, taken
// while ours is held.
class XServer::DisplayReservation {
 public:
  // Null when the number is taken.
  static std::unique_ptr<DisplayReservation> Take(int number) {
    // Never removed: a test that opened the file just before its removal would lock a file that
    // the next test no longer sees, and both would hold the number.
    const std::string ours = "/tmp/zelvane-display-" + std::to_string(number) + ".lock";
    const int fd = open(ours.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    const std::string xLock = "/tmp/.X" + std::to_string(number) + "-lock";
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !TakeXLock(xLock)) {
      close(fd);
      return nullptr;
    }
    return std::unique_ptr<DisplayReservation>(new DisplayReservation(fd, xLock));
  }
  ~DisplayReservation() {
    unlink(xLock_.c_str());
    close(fd_);
  }
  DisplayReservation(const DisplayReservation&) = delete;
  DisplayReservation& operator=(const DisplayReservation&) = delete;

 private:
  DisplayReservation(int fd, std::string xLock) : fd_(fd), xLock_(std::move(xLock)) {}

  const int fd_;
  const std::string xLock_;
};

XServer::XServer(bool withWindowManager, bool withCompositor) {
  // The display is chosen here rather than by the server: a server in another network namespace
  // cannot see the sockets of this one, and two servers of one number spoil each other's keymap.
  // Numbers from 100 on stay clear of the servers that pick the lowest free one themselves.
  for (int number = 100; number < 1000 && !reservation_; ++number) {
    reservation_ = DisplayReservation::Take(number);
    if (reservation_) display_ = ":" + std::to_string(number);
  }
  if (!reservation_) throw std::runtime_error("no free X display");
  // The server writes its display number to the descriptor it is given once it takes clients.
  // Without -noreset it starts afresh whenever its last client leaves and drops whoever connects
  // meanwhile: a probe that has just left would cost the window manager its connection.
  server_ = std::make_unique<ChildProcess>(std::vector<std::string>{
      "Xvfb", display_, "-nolock", "-noreset", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
  if (server_->ReadLine().empty()) throw std::runtime_error("Xvfb did not start");
  displayVariable_ = std::make_unique<ScopedEnvironment>("DISPLAY", display_);
  if (withWindowManager) {
    windowManager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"});
    WaitFor(WindowManagerIsUp, "openbox");
  }
  if (!withCompositor) return;
  compositor_ = std::make_unique<ChildProcess>(std::vector<std::string>{"xcompmgr"});
  WaitFor(CompositorIsUp, "xcompmgr");
}

XServer::~XServer() {
  // Gently, so that the server removes its socket.
  if (compositor_) compositor_->Terminate();
  if (windowManager_) windowManager_->Terminate();
  server_->Terminate();
  displayVariable_.reset();
}

}  // namespace testing_support

#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/RuntimeDir.h"
#include "platform/Utf.h"

namespace platform {

bool AcquireSingleInstance(const std::u16string& name) {
  const std::string path = RuntimeFilePath(Utf16ToUtf8(name));
  if (path.empty()) return true;
  // Kept open for the life of the process: the open descriptor is the lock.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  return !held;
}

std::optional<sockaddr_un> FlashSocketAddress(const std::u16string& name) {
  const std::string path = RuntimeFilePath(Utf16ToUtf8(name) + ".socket");
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

void RequestFlash(const std::u16string& name) {
  const std::optional<sockaddr_un> address = FlashSocketAddress(name);
  if (!address) return;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // The connection itself is the request; the byte only lets the listener see it complete. The
  // listener may hang up first, which must not kill this process with SIGPIPE.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
    const char request = 'F';
    (void)!send(fd, &request, 1, MSG_NOSIGNAL);
  }
  close(fd);
}

}  // namespace platform

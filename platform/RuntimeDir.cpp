/*
 * Chooses the per-user runtime folder, accepting a folder only when it is a real folder owned by
 * this user with no group or other permissions.
 */
#include "platform/RuntimeDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

// A real folder (no link) that this user owns and nobody else may enter.
bool IsPrivateFolder(const std::string& path) {
  // lstat rather than stat, so a symbolic link to a private folder is refused.
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 0077) == 0;
}

}  // namespace

std::string RuntimeDir() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && IsPrivateFolder(runtime)) return runtime;
  const std::string fallback = "/tmp/zelvane-" + std::to_string(getuid());
  // A folder that already exists passes only if the ownership and mode check below accepts it,
  // whoever made it.
  if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return IsPrivateFolder(fallback) ? fallback : std::string();
}

std::string RuntimeFilePath(const std::string& name) {
  const std::string dir = RuntimeDir();
  return dir.empty() ? std::string() : dir + "/" + name;
}

}  // namespace platform

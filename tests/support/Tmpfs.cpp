/*
 * Mounts size-limited tmpfs folders inside a private mount namespace, so tests can fill or
 * write-protect a disk without touching other processes.
 */
#include "tests/support/Tmpfs.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <system_error>

namespace testing_support {

void EnterPrivateMountNamespace() {
  if (unshare(CLONE_NEWNS) != 0) throw std::system_error(errno, std::generic_category(), "unshare(CLONE_NEWNS)");
  // Makes every mount private, recursively, so later tmpfs mounts do not propagate to the parent
  // namespace.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    throw std::system_error(errno, std::generic_category(), "making the mounts private");
}

Tmpfs::Tmpfs(const std::filesystem::path& where, std::size_t bytes, bool readOnly)
    : where_(where), options_("size=" + std::to_string(bytes) + ",mode=0755") {
  if (mount("tmpfs", where.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options_.c_str()) != 0)
    throw std::system_error(errno, std::generic_category(), "mounting a tmpfs on " + where.string());
}

void Tmpfs::MakeWritable() {
  // Without MS_RDONLY, the remount becomes writable; the same options keep the size limit.
  if (mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT, options_.c_str()) != 0)
    throw std::system_error(errno, std::generic_category(), "remounting " + where_.string() + " read-write");
}

// A lazy detach still succeeds while files stay open; the result is ignored, so the destructor
// never throws.
Tmpfs::~Tmpfs() { umount2(where_.c_str(), MNT_DETACH); }

}  // namespace testing_support

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

// Moves the calling process into a mount namespace of its own whose mounts reach no other process.
// Call it before any thread is started: only the calling thread, and the threads it starts later,
// enter the namespace. Throws when the kernel refuses (not root).
void EnterPrivateMountNamespace();

// A small tmpfs mounted on a folder, read-only when asked, for disks that fill up or refuse
// writes; unmounted on destruction.
class Tmpfs {
 public:
  Tmpfs(const std::filesystem::path& where, std::size_t bytes, bool readOnly = false);
  ~Tmpfs();
  // Remounts it read-write, keeping its contents.
  void MakeWritable();
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;

 private:
  std::filesystem::path where_;
  std::string options_;
};

}  // namespace testing_support

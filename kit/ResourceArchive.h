#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;

// A zip archive read in place from memory; entries are found without regard to ASCII case.
namespace ui {

class ResourceArchive {
 public:
  ResourceArchive() = default;
  ~ResourceArchive();
  ResourceArchive(const ResourceArchive&) = delete;
  ResourceArchive& operator=(const ResourceArchive&) = delete;

  // The bytes must outlive the archive. Closes an archive opened before.
  bool Open(std::string_view bytes, const std::string& password);
  void Close();
  bool IsOpen() const { return archive_ != nullptr; }

  // The contents of the entry at `path` (forward slashes, no "." or ".." left).
  std::optional<std::string> Read(const std::string& path) const;
  // The names of all entries as the archive spells them, in its order.
  std::vector<std::string> EntryNames() const;

 private:
  zip* archive_ = nullptr;
};

// Backslashes become slashes, and "." and ".." segments are resolved: "a\b\..\c" is "a/c".
std::string NormalisePath(std::string_view path);

}  // namespace ui

#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh empty folder in the temporary directory, removed with everything in it when the object
// goes, whether the test passed or failed.
class TempDir {
 public:
  explicit TempDir(const std::string& stem);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
  std::string string() const { return path_.string(); }
  const char* c_str() const { return path_.c_str(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support

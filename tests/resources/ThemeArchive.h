#pragma once

#include <zip.h>

#include <string>
#include <string_view>
#include <vector>

// The linked theme zip opened in place with libzip, looked up the way the kit looks entries up.
class ThemeArchive {
 public:
  explicit ThemeArchive(std::string_view blob);
  ~ThemeArchive();
  ThemeArchive(const ThemeArchive&) = delete;
  ThemeArchive& operator=(const ThemeArchive&) = delete;

  bool IsOpen() const { return zip_ != nullptr; }
  std::vector<std::string> Names() const;
  // Lookups ignore ASCII case unless exact_case is set.
  bool Has(const std::string& name, bool exact_case = false) const;
  std::string Read(const std::string& name) const;  // empty when missing

 private:
  zip_int64_t Locate(const std::string& name, bool exact_case) const;

  zip_t* zip_ = nullptr;
};

#pragma once

#include <cstddef>
#include <string_view>

// Blobs linked into the executable and found by type and id, as "THEME" 105 (the zipped theme
// tree) and "ICON" 101 (the window icon, a 64 by 64 PNG).
namespace platform {

struct ResourceBlob {
  const char* type;
  int id;
  const unsigned char* data;
  std::size_t size;
};

// Every blob of the program. The object library theme_resources defines them, so a program that
// calls FindResource links that library.
extern const ResourceBlob kResourceBlobs[];
extern const std::size_t kResourceBlobCount;

// The blob of that type and id; empty when the program has none.
std::string_view FindResource(std::string_view type, int id);

}  // namespace platform

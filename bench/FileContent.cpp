/*
 * Compares two files one mebibyte block at a time and returns false at the first block whose
 * length or bytes differ.
 */
#include "bench/FileContent.h"

#include <cstring>
#include <fstream>
#include <vector>

bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  std::vector<char> bx(1 << 20), by(1 << 20);
  while (x && y) {
    x.read(bx.data(), static_cast<std::streamsize>(bx.size()));
    y.read(by.data(), static_cast<std::streamsize>(by.size()));
    if (x.gcount() != y.gcount() || std::memcmp(bx.data(), by.data(), static_cast<size_t>(x.gcount())) != 0)
      return false;
  }
  // True only when both streams ran out within the same block.
  return !x && !y;
}

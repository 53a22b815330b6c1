/*
 * Wraps libzip to read entries from an archive held in memory. Open builds a buffer source over
 * the caller's bytes without copying them, Read locates an entry case-insensitively and reads it
 * whole, and EntryNames lists the entries. Close discards the archive and runs before each new
 * Open and on destruction. NormalisePath produces the slash-separated form that Read expects.
 */
#include "kit/ResourceArchive.h"

#include <zip.h>

#include <vector>

namespace ui {

ResourceArchive::~ResourceArchive() { Close(); }

bool ResourceArchive::Open(std::string_view bytes, const std::string& password) {
  Close();
  if (bytes.empty()) return false;
  zip_error_t error;
  zip_error_init(&error);
  // Flag 0 tells libzip not to free the bytes, so the caller keeps them and they must stay valid.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return false;
  }
  // No consistency check: it refuses archives that other tools write and we read fine.
  archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!archive_) {
    // After a failed open the source is still ours to free; after a successful one the archive
    // owns it.
    zip_source_free(source);
    return false;
  }
  // Each later opening of an entry uses this password.
  if (!password.empty()) zip_set_default_password(archive_, password.c_str());
  return true;
}

void ResourceArchive::Close() {
  if (archive_) zip_discard(archive_);
  archive_ = nullptr;
}

std::optional<std::string> ResourceArchive::Read(const std::string& path) const {
  if (!archive_) return std::nullopt;
  const zip_int64_t index = zip_name_locate(archive_, path.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  if (zip_stat_index(archive_, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return std::nullopt;
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) return std::nullopt;
  // A read shorter than the recorded size returns nothing rather than partial data.
  std::string contents(stat.size, '\0');
  const zip_int64_t got = zip_fread(file, contents.data(), contents.size());
  zip_fclose(file);
  if (got != static_cast<zip_int64_t>(contents.size())) return std::nullopt;
  return contents;
}

std::vector<std::string> ResourceArchive::EntryNames() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i)
    if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
  return names;
}

std::string NormalisePath(std::string_view path) {
  std::vector<std::string> segments;
  std::string segment;
  auto finish = [&] {
    // A ".." with nothing before it is dropped, so "../a" becomes "a"; empty segments from doubled
    // slashes vanish as well.
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    segment.clear();
  };
  for (char c : path) {
    if (c == '/' || c == '\\') {
      finish();
    } else {
      segment += c;
    }
  }
  finish();
  std::string joined;
  for (const std::string& s : segments) {
    if (!joined.empty()) joined += '/';
    joined += s;
  }
  return joined;
}

}  // namespace ui

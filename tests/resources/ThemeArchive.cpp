/*
 * Opens a zip held in memory read-only with libzip and finds and reads its entries by name, as a
 * second reader beside the kit's. The constructor leaves zip_ null when the blob is no zip. Locate
 * serves both Has and Read, and Read always ignores case.
 */
#include "tests/resources/ThemeArchive.h"

ThemeArchive::ThemeArchive(std::string_view blob) {
  zip_error_t error;
  zip_error_init(&error);
  // With freep 0 libzip neither copies nor frees the bytes, so the blob must outlive this object.
  zip_source_t* source = zip_source_buffer_create(blob.data(), blob.size(), 0, &error);
  if (source) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    // On success the archive owns the source and zip_discard releases it; only a failed open frees
    // it here.
    if (!zip_) zip_source_free(source);
  }
  zip_error_fini(&error);
}

ThemeArchive::~ThemeArchive() {
  if (zip_) zip_discard(zip_);
}

std::vector<std::string> ThemeArchive::Names() const {
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip_, 0); ++i) names.emplace_back(zip_get_name(zip_, i, 0));
  return names;
}

zip_int64_t ThemeArchive::Locate(const std::string& name, bool exact_case) const {
  return zip_name_locate(zip_, name.c_str(), exact_case ? 0 : ZIP_FL_NOCASE);
}

bool ThemeArchive::Has(const std::string& name, bool exact_case) const { return Locate(name, exact_case) >= 0; }

std::string ThemeArchive::Read(const std::string& name) const {
  zip_int64_t index = Locate(name, false);
  zip_stat_t stat;
  if (index < 0 || zip_stat_index(zip_, index, 0, &stat) != 0) return {};
  zip_file_t* file = zip_fopen_index(zip_, index, 0);
  if (!file) return {};
  std::string data(stat.size, '\0');
  zip_int64_t got = zip_fread(file, data.data(), data.size());
  zip_fclose(file);
  // A short read gives an empty string, the same as a missing or unreadable entry.
  return got == static_cast<zip_int64_t>(data.size()) ? data : std::string();
}

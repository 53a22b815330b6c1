#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct FixtureFile {
  std::string path;  // inside the torrent, below its top folder
  std::size_t size;
};

// Writes the files under `parent`/`name` with content derived from their paths and returns the
// bencoded v1 torrent of that folder (v1 so that every client can read it), announcing to
// `trackerUrl` when it is not empty.
std::string MakeTorrent(const std::filesystem::path& parent, const std::string& name,
                        const std::vector<FixtureFile>& files, const std::string& trackerUrl = "");

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testing_support

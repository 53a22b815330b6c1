#include "tests/support/TorrentFixture.h"

#include <libtorrent/create_torrent.hpp>

#include <fstream>
#include <iterator>

namespace testing_support {

std::string MakeTorrent(const std::filesystem::path& parent, const std::string& name,
                        const std::vector<FixtureFile>& files, const std::string& trackerUrl) {
  for (const FixtureFile& file : files) {
    const std::filesystem::path path = parent / name / file.path;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    std::size_t seed = std::hash<std::string>{}(file.path);
    for (std::size_t i = 0; i < file.size; ++i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      out.put(static_cast<char>(seed >> 56));
    }
  }
  lt::file_storage storage;
  lt::add_files(storage, (parent / name).string());
  lt::create_torrent torrent(storage, 0, lt::create_torrent::v1_only);
  if (!trackerUrl.empty()) torrent.add_tracker(trackerUrl);
  lt::set_piece_hashes(torrent, parent.string());
  std::string bytes;
  lt::bencode(std::back_inserter(bytes), torrent.generate());
  return bytes;
}

}  // namespace testing_support

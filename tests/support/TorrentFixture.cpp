/*
 * Builds torrent fixtures on disk. Each listed file is written under parent/name with
 * pseudo-random bytes seeded from its path. libtorrent then hashes that whole folder into a v1
 * torrent, which is returned as bencoded bytes. ReadFile reads a file back whole so a test can
 * compare contents.
 */
#include "tests/support/TorrentFixture.h"

#include <libtorrent/create_torrent.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace testing_support {

std::string MakeTorrent(const std::filesystem::path& parent, const std::string& name,
                        const std::vector<FixtureFile>& files, const std::string& trackerUrl) {
  for (const FixtureFile& file : files) {
    const std::filesystem::path path = parent / name / file.path;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // The seed comes from the path, so two files with different paths get different byte streams.
    std::size_t seed = std::hash<std::string>{}(file.path);
    std::string block;  // written a block at a time: benchmarks make files of a gigabyte
    for (std::size_t done = 0; done < file.size; done += block.size()) {
      // Each block is at most 1 << 20 bytes. A file of 2.5 MiB is written as 1 MiB, 1 MiB, then
      // 0.5 MiB. A zero-size file skips the loop and stays empty.
      block.resize(std::min<std::size_t>(file.size - done, 1 << 20));
      for (char& byte : block) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // Each byte is the top eight bits of the state after one linear congruential step.
        byte = static_cast<char>(seed >> 56);
      }
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
  }
  lt::file_storage storage;
  lt::add_files(storage, (parent / name).string());
  // A piece size of 0 lets libtorrent choose one.
  lt::create_torrent torrent(storage, 0, lt::create_torrent::v1_only);
  if (!trackerUrl.empty()) torrent.add_tracker(trackerUrl);
  // The paths stored by add_files begin with name, so hashing reads the files relative to parent.
  lt::set_piece_hashes(torrent, parent.string());
  std::string bytes;
  lt::bencode(std::back_inserter(bytes), torrent.generate());
  return bytes;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing_support

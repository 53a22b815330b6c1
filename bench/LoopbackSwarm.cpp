/*
 * Builds the swarm in order: it writes the torrent and its file, saves and serves the torrent,
 * then starts the seeder, returning only once the tracker has heard from the seeder's address.
 */
#include "bench/LoopbackSwarm.h"

#include <fstream>
#include <stdexcept>

#include "download/TextConversion.h"
#include "tests/support/TorrentFixture.h"

LoopbackSwarm::LoopbackSwarm(const std::filesystem::path& work, std::uint64_t bytes,
                             const testing_support::HttpsServer::Options& server, const std::string& seederAddress)
    : seedParent_(work / "seed"), torrentFile_(work / "bench.torrent"), server_(server) {
  const std::string torrent = testing_support::MakeTorrent(
      seedParent_, "bench", {{"game.bin", static_cast<std::size_t>(bytes)}}, tracker_.AnnounceUrl());
  std::ofstream(torrentFile_, std::ios::binary) << torrent;
  server_.Serve("en.torrent", torrent);
  WideToUtf8(server_.Url("/en.torrent"), url_);
  seeder_ = std::make_unique<testing_support::LibtorrentSeeder>(torrent, seedParent_, seederAddress);
  if (!tracker_.WaitForAnnounceFrom(seederAddress)) throw std::runtime_error("the seeder never announced");
}

LoopbackSwarm::~LoopbackSwarm() {
  // Stops the seeder before its files are removed.
  seeder_.reset();
  std::filesystem::remove_all(seedParent_);
}

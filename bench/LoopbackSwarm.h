#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/HttpsServer.h"
#include "tests/support/Seeders.h"
#include "tests/support/Tracker.h"

// What a download benchmark downloads from: one v1 torrent of a single file "bench/game.bin",
// written under `work`/seed, announced to a tracker, its torrent file saved as `work`/bench.torrent
// and served over HTTPS as /en.torrent, and a libtorrent seeder of it in this process, so that the
// measured client, a process of its own, is charged none of the seeding.
class LoopbackSwarm {
 public:
  LoopbackSwarm(const std::filesystem::path& work, std::uint64_t bytes,
                const testing_support::HttpsServer::Options& server, const std::string& seederAddress);
  ~LoopbackSwarm();

  // The torrent file's address on the HTTPS server, and the file itself.
  const std::string& url() const { return url_; }
  const std::filesystem::path& torrentFile() const { return torrentFile_; }
  // The seeder's copy of the file, which a download must equal.
  std::filesystem::path seededFile() const { return seedParent_ / "bench/game.bin"; }
  // Payload bytes that the seeder has sent so far.
  std::int64_t SeederUploaded() const { return seeder_->UploadedPayload(); }

 private:
  std::filesystem::path seedParent_;
  std::filesystem::path torrentFile_;
  testing_support::Tracker tracker_;
  testing_support::HttpsServer server_;
  std::string url_;
  std::unique_ptr<testing_support::LibtorrentSeeder> seeder_;
};

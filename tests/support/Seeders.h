#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <libtorrent/session.hpp>

#include "tests/support/ChildProcess.h"

namespace testing_support {

// Seeders of a v1 torrent whose files lie under `dataParent`. Each listens on a loopback address of
// its own, since peers on one address collapse into one, and announces to the torrent's tracker
// from there. Neither uses DHT, local discovery or port mapping.

// A libtorrent session that seeds over TCP only (uTP on loopback is slow and erratic).
class LibtorrentSeeder {
 public:
  LibtorrentSeeder(const std::string& torrent, const std::filesystem::path& dataParent,
                   const std::string& address = "127.0.0.2");
  // One with settings of its own, which say where it listens.
  LibtorrentSeeder(const std::string& torrent, const std::filesystem::path& dataParent,
                   const lt::settings_pack& settings);

  // Payload bytes sent to peers so far.
  std::int64_t UploadedPayload() const;

 private:
  lt::session session_;
};

// aria2c, an independent client, seeding the torrent file at `torrentFile`; with an upload limit
// in bytes per second when `uploadLimit` is not 0 (aria2c applies it to loopback peers too).
class AriaSeeder {
 public:
  AriaSeeder(const std::filesystem::path& torrentFile, const std::filesystem::path& dataParent,
             const std::string& address = "127.0.0.3", int uploadLimit = 0);

 private:
  ChildProcess process_;
};

// The settings of a quiet peer on `address`: TCP only, nothing announced but to trackers.
lt::settings_pack QuietPeerSettings(const std::string& address);

}  // namespace testing_support

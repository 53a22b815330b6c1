/*
 * Builds two kinds of seeders, each tied to one address. LibtorrentSeeder runs an in-process
 * libtorrent session that holds a single torrent added in seed mode, and reports its uploaded
 * payload. AriaSeeder starts aria2c as a child process with DHT, local discovery, peer exchange
 * and IPv6 turned off.
 */
#include "tests/support/Seeders.h"

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/torrent_info.hpp>

#include <vector>

namespace testing_support {

lt::settings_pack QuietPeerSettings(const std::string& address) {
  lt::settings_pack pack;
  // Port 0 lets the operating system pick a free port, so seeders never collide.
  pack.set_str(lt::settings_pack::listen_interfaces, address + ":0");
  // Outgoing connections leave from the same address, so a peer sees one address for this seeder.
  pack.set_str(lt::settings_pack::outgoing_interfaces, address);
  pack.set_bool(lt::settings_pack::enable_dht, false);
  pack.set_bool(lt::settings_pack::enable_lsd, false);
  pack.set_bool(lt::settings_pack::enable_upnp, false);
  pack.set_bool(lt::settings_pack::enable_natpmp, false);
  // Turning uTP off in both directions leaves TCP as the only transport.
  pack.set_bool(lt::settings_pack::enable_incoming_utp, false);
  pack.set_bool(lt::settings_pack::enable_outgoing_utp, false);
  return pack;
}

LibtorrentSeeder::LibtorrentSeeder(const std::string& torrent, const std::filesystem::path& dataParent,
                                   const std::string& address)
    : LibtorrentSeeder(torrent, dataParent, QuietPeerSettings(address)) {}

LibtorrentSeeder::LibtorrentSeeder(const std::string& torrent, const std::filesystem::path& dataParent,
                                   const lt::settings_pack& settings)
    : session_(lt::session_params(settings)) {
  lt::add_torrent_params params;
  // `torrent` holds the raw bencoded bytes, not a file name; libtorrent throws when they do not
  // parse.
  params.ti = std::make_shared<lt::torrent_info>(torrent, lt::from_span);
  // The torrent's own file or folder names are appended to this parent.
  params.save_path = dataParent.string();
  params.flags |= lt::torrent_flags::seed_mode;  // the fixture wrote the files; pieces are checked as they are sent
  session_.add_torrent(std::move(params));
}

std::int64_t LibtorrentSeeder::UploadedPayload() const {
  const std::vector<lt::torrent_handle> torrents = session_.get_torrents();
  // Only one torrent is ever added, so the front one is it. No optional status fields are
  // requested, since only the payload counter is read. With no torrent, the result is 0.
  return torrents.empty() ? 0 : torrents.front().status(lt::status_flags_t{}).total_payload_upload;
}

// A seed ratio of 0.0 keeps aria2c seeding with no ratio limit, and an upload limit of 0 means
// unlimited. The fixed port 6881 works because each seeder has an address of its own.
AriaSeeder::AriaSeeder(const std::filesystem::path& torrentFile, const std::filesystem::path& dataParent,
                       const std::string& address, int uploadLimit)
    : process_(std::vector<std::string>{"aria2c", "--max-overall-upload-limit=" + std::to_string(uploadLimit),
                                        "--quiet=true", "--dir=" + dataParent.string(), "--bt-seed-unverified=true",
                                        "--seed-ratio=0.0", "--enable-dht=false", "--enable-dht6=false",
                                        "--bt-enable-lpd=false", "--enable-peer-exchange=false", "--disable-ipv6=true",
                                        "--interface=" + address, "--listen-port=6881", torrentFile.string()}) {}

}  // namespace testing_support

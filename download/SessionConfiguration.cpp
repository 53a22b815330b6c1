/*
 * Writes the client's settings into the driver's shared pack and applies it to the session, then
 * adds the peer-exchange, metadata and smart-ban plug-ins and starts the DHT. The pack is written
 * and applied under the driver's lock because SetRateLimits changes and applies the same pack from
 * the UI thread.
 */
#include <libtorrent/extensions/smart_ban.hpp>
#include <libtorrent/extensions/ut_metadata.hpp>
#include <libtorrent/extensions/ut_pex.hpp>

#include <string>

#include "download/DeprecatedLibtorrent.h"
#include "download/MyTorrentDownloader.h"
#include "download/NetworkSettings.h"
#include "platform/DebugOutput.h"

namespace {

constexpr int kAlertMask = 0x2445;  // error, port mapping, status, DHT, session log

// The client's settings, in the order the client has always written them. Rate limits already in
// the pack stay there and go out again with these.
void WriteClientSettings(lt::settings_pack& pack) {
  using sp = lt::settings_pack;
  pack.set_int(sp::alert_mask, kAlertMask);
  // -1 lifts libtorrent's limit on active torrents of each kind, so queueing never holds the
  // game's torrent back.
  pack.set_int(sp::active_downloads, -1);
  pack.set_int(sp::active_seeds, -1);
  pack.set_int(sp::active_limit, -1);
  pack.set_int(sp::active_tracker_limit, -1);
  pack.set_int(sp::active_dht_limit, -1);
  pack.set_int(sp::active_lsd_limit, -1);
  pack.set_int(sp::choking_algorithm, sp::rate_based_choker);
  pack.set_int(sp::stop_tracker_timeout, 1);
  // Port 0 lets the system pick a free listening port, on every IPv4 interface.
  pack.set_str(sp::listen_interfaces, "0.0.0.0:0");
  pack.set_str(sp::user_agent, "ZelvaneBitTorrent/0.0.3");
  pack.set_str(sp::peer_fingerprint, "ZelvaneBitTorrent");
  pack.set_bool(deprecated_lt::LazyBitfieldsSetting(), true);
  pack.set_bool(sp::announce_to_all_tiers, true);
  pack.set_bool(sp::apply_ip_filter_to_trackers, false);
  pack.set_bool(sp::upnp_ignore_nonrouters, true);
  pack.set_bool(sp::no_connect_privileged_ports, false);
  pack.set_str(sp::dht_bootstrap_nodes, deployment::kDhtBootstrapNodes);
}

}  // namespace

void MyTorrentDownloader::ConfigureSession() {
  {
    std::lock_guard<std::mutex> guard(lock);
    WriteClientSettings(settings);
    // Applied before the DHT starts, so it starts with the bootstrap nodes and alert mask already
    // in place.
    session.apply_settings(settings);
  }
  session.add_extension(&lt::create_ut_pex_plugin);
  session.add_extension(&lt::create_ut_metadata_plugin);
  session.add_extension(&lt::create_smart_ban_plugin);
  deprecated_lt::StartDht(session);
  platform::OutputDebugLine(std::string("[DHT] After start_dht(), running: ") +
                            (session.is_dht_running() ? "Yes" : "No"));
}

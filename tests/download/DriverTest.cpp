// The driver's operations on its real session: pause and resume, rate limits and the settings
// pack, the worker's failure reports, a second worker after a failure, and shutdown.
#include <gtest/gtest.h>

#include <libtorrent/alert_types.hpp>
#include <libtorrent/torrent_info.hpp>

#include <atomic>
#include <map>
#include <variant>

#include "download/HttpGet.h"
#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"
#include "download/NetworkSettings.h"
#include "download/TorrentCheck.h"
#include "tests/support/DriverInspector.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/TorrentFixture.h"
#include "tests/support/Wide.h"
#include "text/MyLanguageTable.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using Inspector = MyTorrentDownloaderInspector;

constexpr char16_t kErrorCaption[] = u"Error prompt";
constexpr char16_t kTorrentError[] =
    u"Failed to get the seed file, unable to download the file, please contact the administrator to solve the problem";
const std::string kDhtLineYes = "[DHT] After start_dht(), running: Yes";
const std::string kDhtLineNo = "[DHT] After start_dht(), running: No";


class Driver : public testing::Test {
 protected:
  void SetUp() override { MyLanguageTable::Instance().SetLanguage(u"ENG"); }
  void TearDown() override {
    driver().Shutdown();
    fs::remove_all(dataParent);
  }

  static MyTorrentDownloader& driver() { return MyTorrentDownloader::Instance(); }
  lt::session& session() { return Inspector::Session(driver()); }

  // Serves a small torrent that nobody seeds, so that a worker reaches its loop and stays there.
  std::u16string ServeUnseededTorrent(const std::string& name = "en.torrent") {
    server.Serve(name, MakeTorrent(dataParent, "game", {{"setup.exe", 70000}}));
    return server.Url("/" + name);
  }

  // Waits until the worker has configured the session `runs` times.
  bool WaitForConfiguration(int runs = 1) {
    return WaitUntil([&] {
      int seen = 0;
      for (const std::string& line : hooks.DebugLines()) seen += line == kDhtLineYes || line == kDhtLineNo;
      return seen >= runs;
    });
  }

  static bool WaitForFirstStatus() { return WaitUntil([] { return MyTorrentStatus::state != 0; }); }

  HookRecorder hooks;
  HttpsServer server;
  fs::path dataParent = MakeTempDir("driver-data");
  fs::path saveDir = MakeTempDir("driver-save");
};

TEST_F(Driver, StartsIdleWithAnEmptyPack) {
  EXPECT_TRUE(driver().IsIdle());
  EXPECT_FALSE(Inspector::RunFlag(driver()));
  int settings = 0;
  Inspector::Settings(driver()).for_each([&](int, const auto&) { ++settings; });
  EXPECT_EQ(settings, 0);
}

TEST_F(Driver, PauseWhenIdleDoesNothing) {
  driver().Pause();
  EXPECT_FALSE(session().is_paused());
}

TEST_F(Driver, PauseWhileRunningPausesTheSessionAndTheWorkerGoesOnPublishing) {
  driver().Start(ServeUnseededTorrent(), saveDir.string());
  ASSERT_TRUE(WaitForFirstStatus());

  driver().Pause();
  EXPECT_TRUE(session().is_paused());
  // Only a new status overwrites the mark. libtorrent reports only torrents that changed, so the
  // test changes one while the session is paused.
  MyTorrentStatus::downloadRate = -1.0;
  session().get_torrents().at(0).set_max_connections(17);
  EXPECT_TRUE(WaitUntil([] { return MyTorrentStatus::downloadRate >= 0.0; }));
  EXPECT_FALSE(driver().IsIdle());

  driver().Resume();
  EXPECT_FALSE(session().is_paused());
  driver().Resume();  // not paused: nothing happens
  EXPECT_FALSE(session().is_paused());
}

// The pack's contents as key -> value, for comparing with the client's table of settings.
using Value = std::variant<std::string, int, bool>;
std::map<int, Value> Contents(const lt::settings_pack& pack) {
  std::map<int, Value> contents;
  pack.for_each([&](int key, const auto& value) { contents[key] = Value(value); });
  return contents;
}

// Counts the session's "applying settings pack" log lines until none has come for a while.
int CountApplies(lt::session& session) {
  int applies = 0;
  for (int quietPasses = 0; quietPasses < 5;) {
    session.wait_for_alert(std::chrono::milliseconds(100));
    std::vector<lt::alert*> alerts;
    session.pop_alerts(&alerts);
    quietPasses = alerts.empty() ? quietPasses + 1 : 0;
    for (const lt::alert* alert : alerts)
      applies += alert->type() == lt::log_alert::alert_type &&
                 alert->message().rfind("applying settings pack", 0) == 0;
  }
  return applies;
}

TEST_F(Driver, RateLimitsApplyOncePerLimitAndOutliveTheWorkersSettings) {
  // The session's log tells each apply; the log category is switched on beside the driver's pack.
  lt::settings_pack log;
  log.set_int(lt::settings_pack::alert_mask, lt::alert_category::session_log);
  session().apply_settings(log);
  CountApplies(session());

  driver().SetRateLimits(100 * 1024, 200 * 1024);
  EXPECT_EQ(CountApplies(session()), 2);
  driver().SetRateLimits(std::nullopt, 300 * 1024);
  EXPECT_EQ(CountApplies(session()), 1);
  driver().SetRateLimits(std::nullopt, std::nullopt);
  EXPECT_EQ(CountApplies(session()), 0);
  EXPECT_EQ(session().get_settings().get_int(lt::settings_pack::upload_rate_limit), 100 * 1024);
  EXPECT_EQ(session().get_settings().get_int(lt::settings_pack::download_rate_limit), 300 * 1024);

  driver().Start(ServeUnseededTorrent(), saveDir.string());
  ASSERT_TRUE(WaitForConfiguration());

  using sp = lt::settings_pack;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const int lazyBitfields = sp::lazy_bitfields;
#pragma GCC diagnostic pop
  const std::map<int, Value> expected = {
      {sp::alert_mask, 0x2445},
      {sp::active_downloads, -1},
      {sp::active_seeds, -1},
      {sp::active_limit, -1},
      {sp::active_tracker_limit, -1},
      {sp::active_dht_limit, -1},
      {sp::active_lsd_limit, -1},
      {sp::choking_algorithm, sp::rate_based_choker},
      {sp::stop_tracker_timeout, 1},
      {sp::listen_interfaces, std::string("0.0.0.0:0")},
      {sp::user_agent, std::string("ZelvaneBitTorrent/0.0.3")},
      {sp::peer_fingerprint, std::string("ZelvaneBitTorrent")},
      {lazyBitfields, true},
      {sp::announce_to_all_tiers, true},
      {sp::apply_ip_filter_to_trackers, false},
      {sp::upnp_ignore_nonrouters, true},
      {sp::no_connect_privileged_ports, false},
      {sp::dht_bootstrap_nodes, std::string(deployment::kDhtBootstrapNodes)},
      {sp::upload_rate_limit, 100 * 1024},
      {sp::download_rate_limit, 300 * 1024},
  };

  const lt::settings_pack pack = Inspector::Settings(driver());
  EXPECT_EQ(Contents(pack), expected);

  // The session holds what the pack holds, the limits included.
  const lt::settings_pack applied = session().get_settings();
  for (const auto& [key, value] : expected) {
    if (key == lazyBitfields) continue;  // libtorrent 2.0 no longer keeps it
    const Value inSession = std::holds_alternative<std::string>(value) ? Value(applied.get_str(key))
                            : std::holds_alternative<int>(value)       ? Value(applied.get_int(key))
                                                                       : Value(applied.get_bool(key));
    EXPECT_EQ(inSession, value) << std::hex << key;
  }
}

TEST_F(Driver, ShutdownEndsTheLoopingWorkerAndASecondShutdownDoesNothing) {
  driver().Start(ServeUnseededTorrent(), saveDir.string());
  ASSERT_TRUE(WaitForFirstStatus());
  driver().Shutdown();
  EXPECT_TRUE(driver().IsIdle());
  EXPECT_FALSE(Inspector::HoldsWorker(driver()));
  EXPECT_FALSE(Inspector::RunFlag(driver()));
  driver().Shutdown();
  EXPECT_TRUE(driver().IsIdle());
  // The torrent stays in the session until the session ends.
  EXPECT_EQ(session().get_torrents().size(), 1u);
}

TEST_F(Driver, ShutdownStopsTheWorkersFetchAndShowsNoBox) {
  driver().Start(server.Url("/drip"), saveDir.string());
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/drip") == 1; }));
  driver().Shutdown();
  EXPECT_TRUE(driver().IsIdle());
  EXPECT_FALSE(Inspector::HoldsWorker(driver()));
  // The stopped fetch left a body that does not decode; the client is closing, so nobody is told.
  EXPECT_TRUE(hooks.Boxes().empty());
  EXPECT_TRUE(session().get_torrents().empty());
}

TEST_F(Driver, ShutdownWithoutAWorkerOnlyClearsTheFlag) {
  driver().Shutdown();
  driver().Shutdown();
  EXPECT_TRUE(driver().IsIdle());
  EXPECT_FALSE(Inspector::RunFlag(driver()));
}

// What the decoder or libtorrent says about a body, as the worker must show it.
std::u16string DecoderMessage(const std::string& body) {
  lt::error_code error;
  const lt::bdecode_node tree = DecodeTorrentBody(body, error);
  if (!error) lt::torrent_info(tree, error);
  return Wide(error.message());
}

struct FailureCase {
  const char* what;
  bool trustedServer;
  const char* body;  // served at /en.torrent; null serves nothing (a 404 page)
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class WorkerFailure : public Driver, public testing::WithParamInterface<FailureCase> {};

TEST_P(WorkerFailure, ReportsTheDecodersMessageWithCode3AndAllowsANewWorker) {
  const FailureCase& c = GetParam();
  HttpsServer failing(HttpsServer::Options{"127.0.0.1", 0, c.trustedServer});
  if (c.body) failing.Serve("en.torrent", c.body);
  std::string served;  // what the worker receives: nothing from an untrusted server
  if (c.trustedServer) HttpGet(failing.Url("/en.torrent"), served);

  const std::u16string detail = DecoderMessage(served);
  ASSERT_FALSE(detail.empty());

  std::atomic<bool> runningWhileOpen{false};
  std::atomic<bool> pausedWhileOpen{false};
  hooks.WhileBoxIsOpen([&] {
    runningWhileOpen = !driver().IsIdle();
    driver().Pause();  // the driver still counts as running
    pausedWhileOpen = session().is_paused();
  });
  driver().Start(failing.Url("/en.torrent"), saveDir.string());
  // The box is recorded as it opens; the driver is idle again only once it has been dismissed.
  ASSERT_TRUE(WaitUntil([&] { return hooks.Boxes().size() == 1 && driver().IsIdle(); }));

  const RecordedBox box = hooks.Boxes()[0];
  EXPECT_EQ(box.caption, kErrorCaption);
  EXPECT_EQ(box.text, std::u16string(kTorrentError) + u" (" + detail + u") #3");
  EXPECT_TRUE(box.ownerless);
  EXPECT_TRUE(runningWhileOpen);
  EXPECT_TRUE(pausedWhileOpen);
  EXPECT_TRUE(session().get_torrents().empty());
  driver().Resume();  // resumes although the worker has ended
  EXPECT_FALSE(session().is_paused());

  // The next Start runs a new worker on the same session, which configures it again.
  hooks.WhileBoxIsOpen(nullptr);
  driver().Start(ServeUnseededTorrent("second.torrent"), saveDir.string());
  EXPECT_TRUE(WaitForConfiguration(2));
  EXPECT_TRUE(WaitUntil([&] { return session().get_torrents().size() == 1; }));
  EXPECT_FALSE(driver().IsIdle());
  EXPECT_EQ(hooks.Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Bodies, WorkerFailure,
                         testing::Values(FailureCase{"NotFoundPage", true, nullptr},
                                         FailureCase{"BencodedButNoTorrent", true, "i42e"},
                                         FailureCase{"TruncatedTorrent", true, "d8:announce"},
                                         FailureCase{"UntrustedServer", false, "i42e"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

}  // namespace

// The driver's operations on its real session: pause and resume, rate limits and the settings
// pack, the worker's passes and DHT lines, its failure reports, a second worker after a failure,
// and shutdown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <libtorrent/alert_types.hpp>
#include <libtorrent/extensions.hpp>
#include <libtorrent/torrent_info.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "download/HttpGet.h"
#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"
#include "download/NetworkSettings.h"
#include "download/TorrentCheck.h"
#include "tests/support/DriverInspector.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/TempDir.h"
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

// What libtorrent says when the name of the DHT router that a session has by default cannot be
// resolved, as a session of its own defaults in this namespace reports it; empty when it says nothing.
std::string DefaultRouterLookupError() {
  lt::settings_pack quiet;  // only a listening port of its own, beside the driver's
  quiet.set_str(lt::settings_pack::listen_interfaces, "127.0.0.1:0");
  lt::session reference{lt::session_params(quiet)};
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       std::chrono::steady_clock::now() < deadline;) {
    reference.wait_for_alert(std::chrono::seconds(1));
    std::vector<lt::alert*> alerts;
    reference.pop_alerts(&alerts);
    for (const lt::alert* alert : alerts)
      if (alert->type() == lt::dht_error_alert::alert_type) return alert->message();
  }
  return {};
}

class Driver : public testing::Test {
 protected:
  // The worker ends before the folders it downloads into.
  void TearDown() override { driver().Shutdown(); }

  static MyTorrentDownloader& driver() { return MyTorrentDownloader::Instance(); }
  lt::session& session() { return Inspector::Session(driver()); }

  // Serves a small torrent that nobody seeds, so that a worker reaches its loop and stays there.
  std::u16string ServeUnseededTorrent(const std::string& name = "en.torrent") {
    server.Serve(name, MakeTorrent(dataParent, "game", {{"setup.exe", 70000}}));
    return server.Url("/" + name);
  }

  // How often a worker has configured the session so far.
  int ConfigurationsSeen() const {
    int seen = 0;
    for (const std::string& line : hooks.DebugLines()) seen += line == kDhtLineYes || line == kDhtLineNo;
    return seen;
  }
  bool WaitForConfiguration(int runs = 1) {
    return WaitUntil([&] { return ConfigurationsSeen() >= runs; });
  }

  static bool WaitForFirstStatus() {
    return WaitUntil([] { return MyTorrentStatus::state != 0; });
  }

  ScopedLanguage language{u"ENG"};
  HookRecorder hooks;
  HttpsServer server;
  const TempDir dataParent{"driver-data"};
  const TempDir saveDir{"driver-save"};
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

// Counts the session's "applying settings pack" log lines up to a marker asked for after them: the
// session handles requests in the order they were made, so every apply requested before the marker
// has been logged by the time it arrives. -1 when the marker never comes.
int CountApplies(lt::session& session) {
  session.post_session_stats();
  int applies = 0;
  for (;;) {
    if (!session.wait_for_alert(std::chrono::seconds(60))) return -1;
    std::vector<lt::alert*> alerts;
    session.pop_alerts(&alerts);
    for (const lt::alert* alert : alerts) {
      if (alert->type() == lt::session_stats_alert::alert_type) return applies;
      applies += alert->type() == lt::log_alert::alert_type && alert->message().rfind("applying settings pack", 0) == 0;
    }
  }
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
  // By its name, which is not deprecated: the setting itself is.
  const int lazyBitfields = lt::setting_by_name("lazy_bitfields");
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
  // This program's fetches have time limits far beyond the test's own: only the stop ends the drip.
  driver().Start(server.Url("/drip"), saveDir.string());
  ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/drip") == 1; }));
  driver().Shutdown();
  EXPECT_TRUE(driver().IsIdle());
  EXPECT_FALSE(Inspector::HoldsWorker(driver()));
  // The stopped fetch left a body that does not decode; the client is closing, so nobody is told.
  EXPECT_TRUE(hooks.Boxes().empty());
  EXPECT_TRUE(session().get_torrents().empty());
}

// Notes when the session posts each status update, that is when the worker has asked for one: once
// a pass.
class StatusRequests : public lt::plugin {
 public:
  feature_flags_t implemented_features() override { return alert_feature; }
  void on_alert(const lt::alert* alert) override {
    if (alert->type() != lt::state_update_alert::alert_type) return;
    std::lock_guard<std::mutex> guard(lock_);
    times_.push_back(std::chrono::steady_clock::now());
    changed_.notify_all();
  }
  // When the `n`th came (counting from 1); nothing when it has not come within a minute.
  std::optional<std::chrono::steady_clock::time_point> WaitFor(std::size_t n) {
    std::unique_lock<std::mutex> guard(lock_);
    if (!changed_.wait_for(guard, std::chrono::seconds(60), [&] { return times_.size() >= n; })) return std::nullopt;
    return times_[n - 1];
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::chrono::steady_clock::time_point> times_;
};

TEST_F(Driver, EachPassPausesBeforeItAsksForTheNextStatus) {
  auto requests = std::make_shared<StatusRequests>();
  session().add_extension(requests);
  const auto started = std::chrono::steady_clock::now();
  driver().Start(ServeUnseededTorrent(), saveDir.string());
  const auto fifth = requests->WaitFor(5);
  ASSERT_TRUE(fifth);
  // Each pass sleeps 300 ms before its request, so the fifth cannot come sooner than five pauses
  // after the start, however loaded the machine; a loop without the pause asks within milliseconds.
  EXPECT_GE(*fifth - started, 5 * std::chrono::milliseconds(300));
}

// The DHT's two alerts that the worker writes out. libtorrent runs the DHT only on an address that
// is not loopback; with the test routers unreachable from there, its bootstrap completes once they
// have timed out. The name of the DHT router that a session has by default cannot be resolved in
// this namespace, and the line carries libtorrent's own message for that.
TEST_F(Driver, DhtAlertsReachTheDebugOutputInTheirOwnWords) {
  ASSERT_TRUE(AddNonLoopbackAddress());
  driver().Start(ServeUnseededTorrent(), saveDir.string());
  EXPECT_TRUE(hooks.WaitForDebugLine("[DHT] Bootstrap completed successfully", 1, std::chrono::seconds(120)));

  const std::string error = "[DHT Error] " + DefaultRouterLookupError();
  const std::vector<std::string> lines = hooks.DebugLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), error), lines.end()) << testing::PrintToString(lines);
  for (const std::string& line : lines) {
    if (line.rfind("[DHT Error]", 0) == 0) {
      EXPECT_EQ(line, error);
    }
  }
}

TEST_F(Driver, ShutdownWithoutAWorkerOnlyClearsTheFlag) {
  driver().Shutdown();
  driver().Shutdown();
  EXPECT_TRUE(driver().IsIdle());
  EXPECT_FALSE(Inspector::RunFlag(driver()));
}

// The settings window may apply limits, and the user may pick a language, while a worker writes
// the client's settings into the same pack and looks up the texts of the box it shows for a body
// that is no torrent. Under ThreadSanitizer this shows that the driver's lock keeps the pack's
// writers apart and the table's lock the language code: nothing else orders the two threads'
// accesses. ThreadSanitizer sees the pack's storage only where libtorrent allocates or frees it,
// which happens only while the pack fills, so the round starts from the empty pack again and again.
TEST_F(Driver, LimitsAndLanguagePickedWhileAWorkerConfiguresAndReports) {
  constexpr int kRounds = 10;
  server.Serve("en.torrent", "i42e");
  std::atomic<bool> boxOpened{false};
  hooks.WhileBoxIsOpen([&] { boxOpened = true; });

  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    Inspector::ForgetSettings(driver());
    boxOpened = false;
    driver().Start(server.Url("/en.torrent"), saveDir.string());
    // The limits go in again and again while the worker writes the client's settings, until it
    // has configured the session.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
      driver().SetRateLimits(100 * 1024, 200 * 1024);
    } while (ConfigurationsSeen() < round && std::chrono::steady_clock::now() < deadline);
    // The worker looks its texts up after its fetch. From here the test only loads atomics until
    // the box has opened, so the pick and those lookups are ordered by the table's lock alone.
    language.Pick(round % 2 ? u"JPN" : u"ENG");
    ASSERT_TRUE(WaitUntil([&] { return boxOpened.load(); }));
    ASSERT_TRUE(WaitUntil([&] { return driver().IsIdle(); }));

    // Whichever came first, the limits and the client's settings are all in the pack and the session.
    const lt::settings_pack pack = Inspector::Settings(driver());
    EXPECT_EQ(pack.get_int(lt::settings_pack::upload_rate_limit), 100 * 1024);
    EXPECT_EQ(pack.get_int(lt::settings_pack::download_rate_limit), 200 * 1024);
    EXPECT_EQ(pack.get_int(lt::settings_pack::alert_mask), 0x2445);
    const lt::settings_pack applied = session().get_settings();
    EXPECT_EQ(applied.get_int(lt::settings_pack::upload_rate_limit), 100 * 1024);
    EXPECT_EQ(applied.get_int(lt::settings_pack::download_rate_limit), 200 * 1024);
    EXPECT_EQ(applied.get_int(lt::settings_pack::alert_mask), 0x2445);
  }
  // Each box's caption is whole, in one of the two languages.
  const std::vector<RecordedBox> boxes = hooks.Boxes();
  ASSERT_EQ(boxes.size(), static_cast<std::size_t>(kRounds));
  for (const RecordedBox& box : boxes)
    EXPECT_THAT(box.caption, testing::AnyOf(std::u16string(kErrorCaption), std::u16string(u"エラーメッセージ")));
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
  EXPECT_EQ(box.owner, nullptr);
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
                         [](const testing::TestParamInfo<FailureCase>& tested) {
                           return std::string(tested.param.what);
                         });

}  // namespace

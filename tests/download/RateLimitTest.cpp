// The rate limits that the settings window hands to the driver, measured on the wire: a fast seeder
// and a leecher on addresses outside the private and loopback ranges, which libtorrent does not
// exempt from the limits as it does local peers. Limits given before Start and changed during the
// transfer; the rate is averaged over several seconds and allowed a generous margin.
#include <gtest/gtest.h>

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/session.hpp>
#include <libtorrent/torrent_info.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "download/MyTorrentDownloader.h"
#include "tests/support/DriverInspector.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/Seeders.h"
#include "tests/support/TempDir.h"
#include "tests/support/TorrentFixture.h"
#include "tests/support/Tracker.h"

namespace {

using namespace testing_support;
using Clock = std::chrono::steady_clock;

constexpr char kSeederAddress[] = "203.0.113.2";    // a remote seeder of the download
constexpr char kLeecherAddress[] = "198.51.100.2";  // a remote leecher of ours
constexpr int kKiB = 1024;
constexpr std::size_t kTorrentBytes = 4 * 1024 * 1024;
// libtorrent lets a transfer spend up to three seconds' worth of a limit that went unused at once,
// at the start or after a change; the rate is measured past four seconds' worth.
constexpr int kSettleSeconds = 4;
constexpr std::int64_t kMeasuredBytes = 512 * kKiB;
constexpr double kMargin = 1.5;
const auto kDeadline = std::chrono::minutes(2);

// Bytes per second of `moved` over kMeasuredBytes, once it has passed `from` by kSettleSeconds of
// `limit`; -1 when the bytes do not come within the deadline.
double AverageRate(const std::function<std::int64_t()>& moved, std::int64_t from, std::int64_t limit) {
  const std::int64_t start = from + kSettleSeconds * limit;
  if (!WaitUntil([&] { return moved() >= start; }, kDeadline)) return -1;
  const auto t0 = Clock::now();
  const std::int64_t b0 = moved();
  if (!WaitUntil([&] { return moved() >= b0 + kMeasuredBytes; }, kDeadline)) return -1;
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return static_cast<double>(moved() - b0) / seconds;
}

std::int64_t PayloadDownloaded(const lt::session& session) {
  const std::vector<lt::torrent_handle> torrents = session.get_torrents();
  return torrents.empty() ? 0 : torrents.front().status(lt::status_flags_t{}).total_payload_download;
}

enum class Direction { kDownload, kUpload };

struct LimitCase {
  const char* name;
  Direction direction;
  int firstKiBs;                 // given before Start
  std::optional<int> laterKiBs;  // given once the transfer runs, replacing the first
};
void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class MeasuredLimit : public testing::TestWithParam<LimitCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AddAddressesToLoopback({kSeederAddress, kLeecherAddress}))
        << "needs a network namespace of its own that holds only loopback (tools/netns-run.sh)";
  }
  void TearDown() override { driver().Shutdown(); }

  static MyTorrentDownloader& driver() { return MyTorrentDownloader::Instance(); }

  // The limit of this case's direction, in bytes per second, through the driver as the settings
  // window gives it.
  static void SetLimit(int kiBs) {
    const int bytes = kiBs * kKiB;
    if (GetParam().direction == Direction::kDownload) driver().SetRateLimits(std::nullopt, bytes);
    else driver().SetRateLimits(bytes, std::nullopt);
  }

  HookRecorder hooks;
  Tracker tracker;
  HttpsServer server;
  const TempDir dataParent{"limit-data"};
  const TempDir saveDir{"limit-save"};
};

TEST_P(MeasuredLimit, HoldsOnTheWireForARemotePeer) {
  const LimitCase& c = GetParam();
  const bool download = c.direction == Direction::kDownload;
  // Downloading, the driver fetches from a remote seeder; uploading, it seeds what already lies in
  // its save directory to a remote leecher.
  const std::string torrent = MakeTorrent(download ? dataParent.path() : saveDir.path(), "game",
                                          {{"game.bin", kTorrentBytes}}, tracker.AnnounceUrl());
  server.Serve("en.torrent", torrent);
  std::unique_ptr<LibtorrentSeeder> seeder;
  if (download) {
    seeder = std::make_unique<LibtorrentSeeder>(torrent, dataParent, kSeederAddress);
    ASSERT_TRUE(tracker.WaitForAnnounceFrom(kSeederAddress));
  }

  SetLimit(c.firstKiBs);
  driver().Start(server.Url("/en.torrent"), saveDir.string());

  std::unique_ptr<lt::session> leecher;
  if (!download) {
    leecher = std::make_unique<lt::session>(lt::session_params(QuietPeerSettings(kLeecherAddress)));
    lt::add_torrent_params params;
    params.ti = std::make_shared<lt::torrent_info>(torrent, lt::from_span);
    params.save_path = dataParent.string();
    leecher->add_torrent(std::move(params));
  }
  // What crosses the limited direction: the driver's download, or what the leecher receives.
  const std::function<std::int64_t()> moved = [&] {
    return PayloadDownloaded(download ? MyTorrentDownloaderInspector::Session(driver()) : *leecher);
  };

  std::int64_t from = 0;
  int limitKiBs = c.firstKiBs;
  if (c.laterKiBs) {
    ASSERT_TRUE(WaitUntil([&] { return moved() > 0; }, kDeadline));
    SetLimit(*c.laterKiBs);
    from = moved();
    limitKiBs = *c.laterKiBs;
  }
  const double rate = AverageRate(moved, from, limitKiBs * kKiB);
  ASSERT_GT(rate, 0) << "the transfer stalled";
  EXPECT_LE(rate, kMargin * limitKiBs * kKiB)
      << "moved at " << rate / kKiB << " KiB/s against a limit of " << limitKiBs << " KiB/s";
  EXPECT_TRUE(hooks.Boxes().empty());
}

// The changes lower the limit, so that a change that did not take hold would show as a rate above it.
INSTANTIATE_TEST_SUITE_P(Limits, MeasuredLimit,
                         testing::Values(LimitCase{"DownloadGivenBeforeStart", Direction::kDownload, 100, std::nullopt},
                                         LimitCase{"DownloadChangedDuringTheDownload", Direction::kDownload, 400, 100},
                                         LimitCase{"UploadGivenBeforeStart", Direction::kUpload, 100, std::nullopt},
                                         LimitCase{"UploadChangedDuringTheUpload", Direction::kUpload, 400, 100}),
                         [](const testing::TestParamInfo<LimitCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace

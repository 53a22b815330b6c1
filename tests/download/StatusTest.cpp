// What the worker publishes from a state update, on synthetic statuses; and the failure text.
#include <gtest/gtest.h>

#include "download/MyTorrentStatus.h"
#include "download/TorrentErrorText.h"
#include "tests/support/ScopedLanguage.h"

namespace {

lt::torrent_status Status(lt::torrent_status::state_t state, int progressPpm, int down, int up) {
  lt::torrent_status status;
  status.state = state;
  status.progress_ppm = progressPpm;
  status.download_payload_rate = down;
  status.upload_payload_rate = up;
  return status;
}

// First in this program: nothing has been published yet, and no driver exists.
TEST(TorrentStatus, ReadsZeroBeforeAnyStatus) {
  EXPECT_EQ(MyTorrentStatus::state, 0);
  EXPECT_EQ(MyTorrentStatus::progress, 0.0);
  EXPECT_EQ(MyTorrentStatus::downloadRate, 0.0);
  EXPECT_EQ(MyTorrentStatus::uploadRate, 0.0);
}

TEST(TorrentStatus, ProgressIsWholePercentTruncated) {
  const struct {
    int ppm;
    double percent;
  } cases[] = {{0, 0}, {5000, 0}, {9999, 0}, {10000, 1}, {999999, 99}, {1000000, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(WholePercent(c.ppm), c.percent) << c.ppm;
    PublishTorrentStatus({Status(lt::torrent_status::downloading, c.ppm, 0, 0)});
    EXPECT_EQ(MyTorrentStatus::progress, c.percent) << c.ppm;
  }
}

TEST(TorrentStatus, FirstEntryOfAnUpdateIsPublished) {
  PublishTorrentStatus(
      {Status(lt::torrent_status::seeding, 1000000, 1234, 5678), Status(lt::torrent_status::downloading, 10000, 1, 2)});
  EXPECT_EQ(MyTorrentStatus::state, lt::torrent_status::seeding);
  EXPECT_EQ(MyTorrentStatus::progress, 100.0);
  EXPECT_EQ(MyTorrentStatus::downloadRate, 1234.0);
  EXPECT_EQ(MyTorrentStatus::uploadRate, 5678.0);

  PublishTorrentStatus({});  // an empty update changes nothing
  EXPECT_EQ(MyTorrentStatus::state, lt::torrent_status::seeding);
  EXPECT_EQ(MyTorrentStatus::progress, 100.0);
  EXPECT_EQ(MyTorrentStatus::downloadRate, 1234.0);
  EXPECT_EQ(MyTorrentStatus::uploadRate, 5678.0);
}

// libtorrent keeps the state it stood in when an error stopped the torrent; the strip must not show
// that as progress.
TEST(TorrentStatus, ATorrentStoppedByAnErrorPublishesAStateOfItsOwn) {
  lt::torrent_status failed = Status(lt::torrent_status::downloading, 310000, 0, 0);
  failed.errc = lt::error_code(ENOTDIR, lt::generic_category());
  lt::torrent_status onlyUploading = Status(lt::torrent_status::downloading, 310000, 0, 0);
  onlyUploading.flags |= lt::torrent_flags::upload_mode;  // what a failed write leaves
  for (const lt::torrent_status& status : {failed, onlyUploading}) {
    EXPECT_TRUE(StoppedByError(status));
    PublishTorrentStatus({status});
    EXPECT_EQ(MyTorrentStatus::state, kStateStoppedByError);
    EXPECT_EQ(MyTorrentStatus::progress, 31.0);
  }

  PublishTorrentStatus({Status(lt::torrent_status::downloading, 320000, 0, 0)});
  EXPECT_EQ(MyTorrentStatus::state, lt::torrent_status::downloading);
}

// The worker's "#2" report names the address it fetched. HttpGet fails on its own only when libcurl
// cannot allocate a handle or the address cannot be converted, which no real address provokes, so
// the text is checked here; the "#3" reports are checked end to end in driver_tests.
TEST(TorrentErrorText, NamesTheDetailAndTheCode) {
  testing_support::ScopedLanguage language(u"ENG");
  EXPECT_EQ(TorrentErrorText(u"https://127.0.0.1/en.torrent", u"2"),
            u"Failed to get the seed file, unable to download the file, please contact the administrator to solve "
            u"the problem (https://127.0.0.1/en.torrent) #2");
  language.Pick(u"CHS");
  EXPECT_EQ(TorrentErrorText(u"x", u"3"), u"获取种子文件失败，无法下载文件，请联系管理员解决问题 (x) #3");
}

}  // namespace

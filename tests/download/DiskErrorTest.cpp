// Disk and torrent errors reach the user as the worker's "#4" box, once per error, and a download
// that a full disk stopped goes on once space is freed. Every case runs in network and mount
// namespaces of its own; small tmpfs file systems stand in for the disks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <libtorrent/bencode.hpp>
#include <libtorrent/entry.hpp>
#include <libtorrent/torrent_info.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"
#include "tests/support/DriverInspector.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/ScopedLanguage.h"
#include "tests/support/Seeders.h"
#include "tests/support/TempDir.h"
#include "tests/support/Tmpfs.h"
#include "tests/support/TorrentFixture.h"
#include "tests/support/Tracker.h"
#include "tests/support/Wide.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using Inspector = MyTorrentDownloaderInspector;

// Entered before any test starts a thread, so that the driver's session, made later on this
// thread, writes into this namespace's mounts.
class MountNamespace : public testing::Environment {
 public:
  void SetUp() override { EnterPrivateMountNamespace(); }
};
[[maybe_unused]] testing::Environment* const kMountNamespace = testing::AddGlobalTestEnvironment(new MountNamespace);

constexpr char16_t kErrorCaption[] = u"Error prompt";
constexpr std::size_t kDiskBytes = 4 << 20;
constexpr std::size_t kFillerBytes = 2 << 20;  // leaves less room than the large game needs
constexpr std::size_t kLargeFileBytes = 3 << 20;
// For waits that need the seeder back after Pause and Start: libtorrent may hold off a minute and
// more before it connects again to a peer it dropped while the torrent could only upload.
constexpr std::chrono::minutes kReconnectDeadline{3};

// The torrent's payload as one string: its files under `parent` in the torrent's order, each cut or
// filled with zeros to its size.
std::string TorrentBytes(const lt::torrent_info& info, const fs::path& parent) {
  std::string bytes;
  for (const lt::file_index_t i : info.files().file_range()) {
    std::string content = ReadFile(parent / info.files().file_path(i));
    content.resize(static_cast<std::size_t>(info.files().file_size(i)), '\0');
    bytes += content;
  }
  return bytes;
}

// The bytes of the pieces that are not on disk under `saveDir` as the seeder has them.
std::int64_t MissingBytes(const lt::torrent_info& info, const fs::path& saveDir, const fs::path& seedParent,
                          int* piecesOnDisk) {
  const std::string have = TorrentBytes(info, saveDir);
  const std::string want = TorrentBytes(info, seedParent);
  std::int64_t missing = 0;
  *piecesOnDisk = 0;
  for (const lt::piece_index_t piece : info.piece_range()) {
    const std::size_t start = static_cast<std::size_t>(static_cast<int>(piece)) * info.piece_length();
    const std::size_t size = static_cast<std::size_t>(info.piece_size(piece));
    if (have.compare(start, size, want, start, size) == 0) ++*piecesOnDisk;
    else missing += info.piece_size(piece);
  }
  return missing;
}

std::string SmallGame(const fs::path& seedParent, const std::string& trackerUrl) {
  return MakeTorrent(seedParent, "game", {{"setup.exe", 70000}}, trackerUrl);
}

std::string LargeGame(const fs::path& seedParent, const std::string& trackerUrl) {
  return MakeTorrent(seedParent, "game", {{"data.pak", kLargeFileBytes}}, trackerUrl);
}

// Parses as a torrent, but its pieces of 512 MiB hold more blocks than libtorrent's piece picker
// takes, so the session refuses it once it is added. Nobody seeds it.
std::string GameWithRefusedPieceSize(const fs::path&, const std::string& trackerUrl) {
  lt::entry torrent;
  torrent["announce"] = trackerUrl;
  lt::entry& info = torrent["info"];
  info["name"] = "game";
  lt::entry file;
  file["length"] = 70000;
  file["path"].list().emplace_back("setup.exe");
  info["files"].list().push_back(file);
  info["piece length"] = 1 << 29;
  info["pieces"] = std::string(20, '\0');
  std::string bytes;
  lt::bencode(std::back_inserter(bytes), torrent);
  return bytes;
}

enum class SaveDirectory { kFolder, kOnReadOnlyDisk, kRegularFile, kOnSmallDisk };

class DiskErrors : public testing::Test {
 protected:
  void TearDown() override { driver().Shutdown(); }

  static MyTorrentDownloader& driver() { return MyTorrentDownloader::Instance(); }
  lt::session& session() { return Inspector::Session(driver()); }

  void PrepareSaveDirectory(SaveDirectory kind) {
    if (kind == SaveDirectory::kRegularFile) {
      std::ofstream(saveDir) << "not a folder";
      return;
    }
    fs::create_directories(saveDir);
    if (kind == SaveDirectory::kOnReadOnlyDisk) disk = std::make_unique<Tmpfs>(saveDir, kDiskBytes, true);
    if (kind == SaveDirectory::kOnSmallDisk) {
      disk = std::make_unique<Tmpfs>(saveDir, kDiskBytes);
      std::ofstream(filler, std::ios::binary) << std::string(kFillerBytes, 'f');
    }
  }

  // Serves the torrent file over HTTPS and, when `seeded`, seeds the game from 127.0.0.2.
  void ServeGame(const std::string& torrent, bool seeded) {
    server.Serve("en.torrent", torrent);
    if (!seeded) return;
    seeder = std::make_unique<LibtorrentSeeder>(torrent, seedParent);
    ASSERT_TRUE(tracker.WaitForAnnounceFrom("127.0.0.2"));
  }

  // Waits until the worker publishes a status asked for after this call, so that it has gone on
  // past the alerts that came with a failure before it. The first status seen may be one already
  // on its way; the second was asked for in a later pass, behind every alert queued before.
  bool WaitForALaterStatus() {
    for (int published = 0; published < 2; ++published) {
      MyTorrentStatus::downloadRate = -1.0;
      // libtorrent reports only torrents that changed.
      session().get_torrents().at(0).set_max_connections(17 + ++changes);
      if (!WaitUntil([] { return MyTorrentStatus::downloadRate >= 0.0; })) return false;
    }
    return true;
  }

  // How the torrent stands, for the message of a wait that failed.
  std::string Standing() {
    const std::vector<lt::torrent_handle> torrents = session().get_torrents();
    if (torrents.empty()) return "no torrent";
    const lt::torrent_status status = torrents[0].status(lt::status_flags_t{});
    return "published state " + std::to_string(MyTorrentStatus::state) + ", progress " +
           std::to_string(MyTorrentStatus::progress) + ", " + std::to_string(hooks.Boxes().size()) +
           " boxes; torrent state " + std::to_string(status.state) + ", error '" + status.errc.message() +
           "', upload only " + std::to_string(bool(status.flags & lt::torrent_flags::upload_mode)) + ", paused " +
           std::to_string(bool(status.flags & lt::torrent_flags::paused)) + ", " + std::to_string(status.num_peers) +
           " peers; boxes: " + testing::PrintToString(hooks.Boxes().size() > 0 ? hooks.Boxes().back().text : u"");
  }

  ScopedLanguage language{u"ENG"};
  HookRecorder hooks;
  Tracker tracker;
  HttpsServer server;
  std::unique_ptr<LibtorrentSeeder> seeder;
  int changes = 0;
  const TempDir root{"disk-errors"};
  const fs::path seedParent = root / "seed";
  const fs::path saveDir = root / "save";
  const fs::path filler = saveDir / "filler";  // on the small disk
  std::unique_ptr<Tmpfs> disk;                 // unmounted before the folders go
  // What a box's hook notes runs on the worker, which TearDown stops: a member, not a local.
  std::atomic<std::int32_t> stateWhileOpen{0};
};

struct StopCase {
  const char* what;
  SaveDirectory saveDirectory;
  std::string (*game)(const fs::path& seedParent, const std::string& trackerUrl);
  bool seeded;
  // libtorrent's message and the file concerned below the save directory (empty: the directory
  // itself); a fault may show as any of these, depending on which of its operations fails first.
  std::vector<std::pair<std::string, std::string>> shows;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.what; }

class StoppingError : public DiskErrors, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppingError, ShowsOneBoxNamingTheFileUntilTheNextStart) {
  const StopCase& c = GetParam();
  PrepareSaveDirectory(c.saveDirectory);
  ServeGame(c.game(seedParent, tracker.AnnounceUrl()), c.seeded);
  std::vector<std::u16string> expected;
  for (const auto& [message, file] : c.shows) {
    const std::string concerned = file.empty() ? saveDir.string() : (saveDir / file).string();
    expected.push_back(Wide(message) + u" (" + Wide(concerned) + u") #4");
  }

  // The strip shows the torrent stopped while the box holds up the worker.
  hooks.WhileBoxIsOpen([this] { stateWhileOpen = MyTorrentStatus::state.load(); });
  driver().Start(server.Url("/en.torrent"), saveDir.string());
  ASSERT_TRUE(WaitUntil([&] { return !hooks.Boxes().empty(); })) << Standing();
  const RecordedBox box = hooks.Boxes()[0];
  EXPECT_THAT(box.text, testing::AnyOfArray(expected));
  EXPECT_EQ(box.caption, kErrorCaption);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(stateWhileOpen, kStateStoppedByError);
  // The failure's other alerts and the statuses after it show nothing more; the torrent stays stopped.
  ASSERT_TRUE(WaitForALaterStatus());
  EXPECT_EQ(hooks.Boxes().size(), 1u);
  EXPECT_EQ(MyTorrentStatus::state, kStateStoppedByError);
  EXPECT_FALSE(driver().IsIdle());

  // Pause and Start: the torrent tries again, meets the fault again, maybe in another operation,
  // and shows it once more.
  driver().Pause();
  driver().Resume();
  ASSERT_TRUE(WaitUntil([&] { return hooks.Boxes().size() >= 2; }, kReconnectDeadline)) << Standing();
  ASSERT_TRUE(WaitForALaterStatus());
  ASSERT_EQ(hooks.Boxes().size(), 2u);
  const std::u16string again = hooks.Boxes()[1].text;
  EXPECT_EQ(again.substr(again.size() < 4 ? 0 : again.size() - 4), u") #4") << testing::PrintToString(again);
  EXPECT_EQ(stateWhileOpen, kStateStoppedByError);
  EXPECT_EQ(MyTorrentStatus::state, kStateStoppedByError);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoppingError,
    testing::Values(
        // The file cannot be created: its writes are refused, and a read of a piece finds no file.
        StopCase{"SaveDirectoryOnReadOnlyDisk",
                 SaveDirectory::kOnReadOnlyDisk,
                 SmallGame,
                 true,
                 {{"Read-only file system", "game/setup.exe"}, {"No such file or directory", "game/setup.exe"}}},
        StopCase{"SaveDirectoryIsARegularFile",
                 SaveDirectory::kRegularFile,
                 SmallGame,
                 true,
                 {{"Not a directory", "game/setup.exe"}}},
        // A write finds no room, or the mmap disk back-end faults on a page it cannot get while it
        // reads a piece back for its hash.
        StopCase{"DiskFillsMidDownload",
                 SaveDirectory::kOnSmallDisk,
                 LargeGame,
                 true,
                 {{"No space left on device", "game/data.pak"}, {"Bad address", ""}}},
        StopCase{
            "PieceSizeRefused", SaveDirectory::kFolder, GameWithRefusedPieceSize, false, {{"invalid piece size", ""}}}),
    [](const testing::TestParamInfo<StopCase>& tested) { return std::string(tested.param.what); });

// What the user does about a fault, with the box still open.
struct RecoveryCase {
  const char* what;
  SaveDirectory saveDirectory;
  void (*fix)(const fs::path& saveDir, Tmpfs* disk);
  bool stopsMidDownload;
};

void PrintTo(const RecoveryCase& c, std::ostream* out) { *out << c.what; }

class Recovery : public DiskErrors, public testing::WithParamInterface<RecoveryCase> {
 protected:
  // Noted by the box's hook when the user mends the fault.
  std::int64_t missing = 0;
  int piecesOnDisk = 0;
};

TEST_P(Recovery, PauseAndStartGoOnFromWhereTheErrorStoppedTheDownload) {
  const RecoveryCase& c = GetParam();
  PrepareSaveDirectory(c.saveDirectory);
  const std::string torrent =
      MakeTorrent(seedParent, "game", {{"readme.txt", 20000}, {"data.pak", kLargeFileBytes}}, tracker.AnnounceUrl());
  ServeGame(torrent, true);

  // The user mends the fault and presses Pause and Start while the box is still open, so the
  // failure's later alerts are still queued when the torrent goes on.
  const lt::torrent_info info(torrent, lt::from_span);
  hooks.WhileBoxIsOpen([this, &c, info] {
    c.fix(saveDir, disk.get());
    missing = MissingBytes(info, saveDir, seedParent, &piecesOnDisk);
    driver().Pause();
    driver().Resume();
  });
  driver().Start(server.Url("/en.torrent"), saveDir.string());
  ASSERT_TRUE(WaitUntil(
      [] { return MyTorrentStatus::state == lt::torrent_status::seeding && MyTorrentStatus::progress == 100.0; },
      kReconnectDeadline))
      << Standing();
  ASSERT_TRUE(WaitForALaterStatus());
  EXPECT_EQ(hooks.Boxes().size(), 1u);

  for (const lt::file_index_t i : info.files().file_range()) {
    const std::string inTorrent = info.files().file_path(i);
    EXPECT_EQ(ReadFile(saveDir / inTorrent), ReadFile(seedParent / inTorrent)) << inTorrent;
  }

  // What lay on disk when the user pressed Start was not fetched again.
  if (c.stopsMidDownload) {
    ASSERT_GT(piecesOnDisk, 0);
    ASSERT_LT(piecesOnDisk, info.num_pieces());
  }
  // libtorrent counts the payload from the torrent's last resume.
  EXPECT_LE(session().get_torrents().at(0).status().total_payload_download, missing)
      << piecesOnDisk << " of " << info.num_pieces() << " pieces lay on disk";
}

INSTANTIATE_TEST_SUITE_P(
    Mends, Recovery,
    testing::Values(RecoveryCase{"SpaceFreedOnAFullDisk", SaveDirectory::kOnSmallDisk,
                                 [](const fs::path& saveDir, Tmpfs*) { fs::remove(saveDir / "filler"); }, true},
                    RecoveryCase{"ReadOnlyDiskMadeWritable", SaveDirectory::kOnReadOnlyDisk,
                                 [](const fs::path&, Tmpfs* disk) { disk->MakeWritable(); }, false},
                    RecoveryCase{"RegularFileReplacedByAFolder", SaveDirectory::kRegularFile,
                                 [](const fs::path& saveDir, Tmpfs*) {
                                   fs::remove(saveDir);
                                   fs::create_directory(saveDir);
                                 },
                                 false}),
    [](const testing::TestParamInfo<RecoveryCase>& tested) { return std::string(tested.param.what); });

}  // namespace

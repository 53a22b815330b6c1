// The whole road in the main window on Qt's offscreen platform: the real driver, the torrent file
// over HTTPS from the two hosts of the text table (127.0.0.1 and 127.0.0.2 on the https port, with
// the test CA), a tracker and a libtorrent seeder, all on loopback. Only the message box, the
// program launch and the user's language are hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>

#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"
#include "forms/UiThread.h"
#include "kit/ThreadManager.h"
#include "platform/UserLanguage.h"
#include "tests/support/DriverInspector.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/MainWindow.h"
#include "tests/support/Seeders.h"
#include "tests/support/TempDir.h"
#include "tests/support/TorrentFixture.h"
#include "tests/support/Tracker.h"
#include "tests/support/Wide.h"
#include "text/MyLanguageTable.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

constexpr char16_t kFirstUrl[] = u"https://127.0.0.1/en.torrent";
constexpr char16_t kSecondUrl[] = u"https://127.0.0.2/en.torrent";

std::u16string Text(const char16_t* id) { return MyLanguageTable::Instance().GetText(id); }

size_t Count(const std::string& haystack, const std::string& needle) {
  size_t count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
  return count;
}

class MainButton : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetUserLanguageHook([] { return platform::LangId{0x0409}; });
  }
  void TearDown() override {
    MyTorrentDownloader::ShutdownIfMade();
    platform::SetUserLanguageHook(nullptr);
    MyLanguageTable::Instance().SetLanguage(u"");  // a test that picked one may have stopped early
  }

  // The game's torrent, served by the hosts asked for, and a seeder of it.
  void ServeGame(bool first, bool second) {
    torrent_ = MakeTorrent(seedParent_, "game",
                           {{"setup.exe", 900000},
                            {"redist/Setup.EXE", 200000},
                            {"bin/game.exe.config", 3000},
                            {"data/world.pak", 1500000}},
                           tracker_.AnnounceUrl());
    if (first) First().Serve("en.torrent", torrent_);
    if (second) Second().Serve("en.torrent", torrent_);
    seeder_ = std::make_unique<LibtorrentSeeder>(torrent_, seedParent_, "127.0.0.5");
    ASSERT_TRUE(tracker_.WaitForAnnounceFrom("127.0.0.5"));
  }
  HttpsServer& First() {
    if (!first_) first_ = std::make_unique<HttpsServer>(HttpsServer::Options{"127.0.0.1", 443});
    return *first_;
  }
  HttpsServer& Second() {
    if (!second_) second_ = std::make_unique<HttpsServer>(HttpsServer::Options{"127.0.0.2", 443});
    return *second_;
  }

  // Ticks the agreement box, types the save directory and presses Start.
  void StartDownload(MyUIMainForm& form) {
    Click(form, *form.CheckboxProtocol);
    TypeInto(form, *form.EditSelectDirectory, Wide(saveDir_.string()));
    Click(form, *form.ButtonController);
  }
  static void ExpectButton(MyUIMainForm& form, MyUIMainForm::ButtonState state, const char16_t* textId,
                           const char16_t* styleClass) {
    EXPECT_EQ(form.ControllerState.load(), state);
    EXPECT_EQ(form.ButtonController->GetText(), Text(textId));
    EXPECT_EQ(form.ButtonController->GetClass(), styleClass);
  }
  static bool Seeding() {
    return MyTorrentStatus::state == lt::torrent_status::seeding && MyTorrentStatus::progress == 100.0;
  }

  HookRecorder hooks_;
  Tracker tracker_;
  const TempDir saveDir_{"save"};
  const TempDir seedParent_{"seed"};
  std::string torrent_;
  std::unique_ptr<HttpsServer> first_;
  std::unique_ptr<HttpsServer> second_;
  std::unique_ptr<LibtorrentSeeder> seeder_;
};

TEST_F(MainButton, WholeRoadFromStartToInstall) {
  ServeGame(true, true);
  WithMainWindow([&](MyUIMainForm& form) {
    const std::u16string restingRate = form.TextBitTorrentRate->GetText();
    StartDownload(form);
    ExpectButton(form, MyUIMainForm::kPause, u"TEXT_BUTTON_CONTROLLER_PAUSE", u"btn_global_warning");
    EXPECT_EQ(form.refreshStarted.load(), 1);
    // Until the first tick the strip keeps the window's resting texts.
    EXPECT_EQ(form.TextBitTorrentRate->GetText(), restingRate);
    EXPECT_EQ(form.TextBitTorrentState->GetText(), u"Current Status: Ready to go");

    // A press with the box cleared only tells the user: the download goes on.
    Click(form, *form.CheckboxProtocol);
    Click(form, *form.ButtonController);
    ASSERT_EQ(hooks_.Boxes().size(), 1u);
    EXPECT_EQ(hooks_.Boxes()[0].text, Text(u"NEED_ACCEPT_CONTRACT"));
    EXPECT_EQ(hooks_.Boxes()[0].caption, u"Error prompt");
    EXPECT_EQ(hooks_.Boxes()[0].owner, form.GetHWND());
    EXPECT_EQ(form.ControllerState.load(), MyUIMainForm::kPause);
    EXPECT_FALSE(MyTorrentDownloaderInspector::Session(MyTorrentDownloader::Instance()).is_paused());
    Click(form, *form.CheckboxProtocol);

    ASSERT_TRUE(RunEventsUntil([&] { return form.ControllerState == MyUIMainForm::kInstall; }));
    ExpectButton(form, MyUIMainForm::kInstall, u"TEXT_BUTTON_CONTROLLER_INSTALL", u"btn_global_primary");
    EXPECT_TRUE(Seeding());
    EXPECT_EQ(form.ProgressDownload->GetValue(), 100.0);
    EXPECT_EQ(form.TextDownloadBuffer->GetText(), u"Download Progress (100%)");
    EXPECT_EQ(form.TextBitTorrentState->GetText(), u"Current Status: Ready to go");
    EXPECT_NE(form.TextBitTorrentRate->GetText(), restingRate);  // the live values, "0.00/s" and up

    // Install with the box cleared launches nothing; ticked, the two program paths of the torrent.
    Click(form, *form.CheckboxProtocol);
    Click(form, *form.ButtonController);
    EXPECT_TRUE(hooks_.Launches().empty());
    Click(form, *form.CheckboxProtocol);
    Click(form, *form.ButtonController);
    std::vector<std::u16string> launches = hooks_.Launches();
    std::sort(launches.begin(), launches.end());
    const std::u16string game = Wide(saveDir_.string()) + u"/game/";
    EXPECT_EQ(launches, (std::vector<std::u16string>{game + u"bin/game.exe.config", game + u"setup.exe"}));
    ExpectButton(form, MyUIMainForm::kInstall, u"TEXT_BUTTON_CONTROLLER_INSTALL", u"btn_global_primary");
    EXPECT_EQ(hooks_.Boxes().size(), 2u);

    // A language change rests the strip; the next tick brings the live values back in Japanese.
    MyLanguageTable::Instance().SetLanguage(u"JPN");
    form.ApplyLanguage();
    EXPECT_EQ(form.ProgressDownload->GetValue(), 0.0);
    EXPECT_EQ(form.TextDownloadBuffer->GetText(), Text(u"TEXT_DOWNLOAD_BUFFER") + u" (0%)");
    EXPECT_EQ(form.ButtonController->GetText(), u"インストール");
    ASSERT_TRUE(RunEventsUntil([&] { return form.ProgressDownload->GetValue() == 100.0; }));
    EXPECT_EQ(form.TextDownloadBuffer->GetText(), u"ダウンロードの進行状況 (100%)");
    EXPECT_EQ(form.TextBitTorrentState->GetText(), u"現在の状況: 準備完了");
  });
  // The check and the worker each fetched from the first host; the second was never needed.
  EXPECT_EQ(Count(first_->RequestLog(), "/en.torrent ZelvaneUpdater"), 2u);
  EXPECT_EQ(second_->RequestLog(), "");
}

TEST_F(MainButton, PressesRefusedBeforeAnyFetch) {
  WithMainWindow([&](MyUIMainForm& form) {
    Click(form, *form.ButtonController);  // box clear
    Click(form, *form.CheckboxProtocol);
    Click(form, *form.ButtonController);  // directory empty
    const std::vector<RecordedBox> boxes = hooks_.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, Text(u"NEED_ACCEPT_CONTRACT"));
    EXPECT_EQ(boxes[1].text, Text(u"NEED_SELECT_DIRECTORY"));
    ExpectButton(form, MyUIMainForm::kStart, u"TEXT_BUTTON_CONTROLLER_START", u"btn_global_normal");
    EXPECT_EQ(form.refreshStarted.load(), 0);
  });
  EXPECT_FALSE(MyTorrentDownloaderInspector::Exists());
}

TEST_F(MainButton, BothAddressesFailingLeavesPauseAndTheNextPressReturnsToStart) {
  WithMainWindow([&](MyUIMainForm& form) {
    Click(form, *form.CheckboxProtocol);
    TypeInto(form, *form.EditSelectDirectory, u"   ");  // blanks are a directory as far as the check goes
    Click(form, *form.ButtonController);
    ASSERT_EQ(hooks_.Boxes().size(), 1u);
    EXPECT_EQ(hooks_.Boxes()[0].text, Text(u"TEXT_ERROR_TORRENT") + u" (" + kSecondUrl + u") #5");
    EXPECT_EQ(hooks_.Boxes()[0].owner, form.GetHWND());
    ExpectButton(form, MyUIMainForm::kPause, u"TEXT_BUTTON_CONTROLLER_PAUSE", u"btn_global_warning");
    ASSERT_TRUE(MyTorrentDownloaderInspector::Exists());  // made before the first fetch
    MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
    EXPECT_TRUE(driver.IsIdle());

    // The refresh runs all the same and shows the status that nothing has published yet.
    ASSERT_TRUE(RunEventsUntil([&] { return form.TextBitTorrentState->GetText() != u"Current Status: Ready to go"; }));
    EXPECT_EQ(form.TextBitTorrentState->GetText(), u"Current Status: Checking");
    EXPECT_EQ(form.TextBitTorrentRate->GetText(), u"Upload: 0.00/s Download: 0.00/s");
    EXPECT_EQ(form.TextDownloadBuffer->GetText(), u"Download Progress (0%)");

    Click(form, *form.ButtonController);
    ExpectButton(form, MyUIMainForm::kStart, u"TEXT_BUTTON_CONTROLLER_START", u"btn_global_normal");
    EXPECT_FALSE(MyTorrentDownloaderInspector::Session(driver).is_paused());
    EXPECT_TRUE(driver.IsIdle());
    EXPECT_EQ(hooks_.Boxes().size(), 1u);
  });
}

TEST_F(MainButton, FirstAddressFailingFallsBackToTheSecondWithoutAWord) {
  ServeGame(false, true);
  WithMainWindow([&](MyUIMainForm& form) {
    StartDownload(form);
    ASSERT_TRUE(RunEventsUntil([&] { return form.ControllerState == MyUIMainForm::kInstall; }));
  });
  EXPECT_TRUE(hooks_.Boxes().empty());
  EXPECT_EQ(Count(second_->RequestLog(), "/en.torrent "), 2u);  // the check, then the worker
}

TEST_F(MainButton, PauseThenStartFetchesAgainAndResumes) {
  ServeGame(true, false);
  WithMainWindow([&](MyUIMainForm& form) {
    StartDownload(form);
    MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
    ASSERT_TRUE(RunEventsUntil([&] { return !driver.IsIdle(); }));  // the worker's first step
    Click(form, *form.ButtonController);
    ExpectButton(form, MyUIMainForm::kStart, u"TEXT_BUTTON_CONTROLLER_START", u"btn_global_normal");
    EXPECT_TRUE(MyTorrentDownloaderInspector::Session(driver).is_paused());

    Click(form, *form.ButtonController);
    ExpectButton(form, MyUIMainForm::kPause, u"TEXT_BUTTON_CONTROLLER_PAUSE", u"btn_global_warning");
    EXPECT_FALSE(MyTorrentDownloaderInspector::Session(driver).is_paused());
    ASSERT_TRUE(RunEventsUntil([&] { return form.ControllerState == MyUIMainForm::kInstall; }));
  });
  // Two checks on the UI thread and the one worker's fetch.
  EXPECT_EQ(Count(first_->RequestLog(), "/en.torrent "), 3u);
  EXPECT_TRUE(hooks_.Boxes().empty());
}

TEST_F(MainButton, WorkerErrorLeavesTheWindowResponsiveAndALaterStartBeginsAnew) {
  ServeGame(true, false);
  First().Serve("en.torrent", "i42e");  // bencoded, so the check passes, but no torrent
  std::atomic<bool> windowAnswered{false};
  hooks_.WhileBoxIsOpen([&] { WaitUntil([&] { return windowAnswered.load(); }, std::chrono::seconds(30)); });
  WithMainWindow([&](MyUIMainForm& form) {
    StartDownload(form);
    MyTorrentDownloader& driver = MyTorrentDownloader::Instance();
    // While the worker's box is open, the refresh still ticks on the UI thread.
    ASSERT_TRUE(RunEventsUntil([&] { return form.TextBitTorrentState->GetText() == u"Current Status: Checking"; }));
    EXPECT_FALSE(driver.IsIdle());
    windowAnswered = true;
    ASSERT_TRUE(RunEventsUntil([&] { return driver.IsIdle(); }));
    ASSERT_EQ(hooks_.Boxes().size(), 1u);
    EXPECT_EQ(hooks_.Boxes()[0].owner, nullptr);
    EXPECT_EQ(hooks_.Boxes()[0].text.rfind(Text(u"TEXT_ERROR_TORRENT") + u" (", 0), 0u);
    EXPECT_EQ(hooks_.Boxes()[0].text.substr(hooks_.Boxes()[0].text.size() - 4), u") #3");

    First().Serve("en.torrent", torrent_);
    Click(form, *form.ButtonController);  // Pause, with no worker left: back to Start
    Click(form, *form.ButtonController);  // Start: a new worker
    ASSERT_TRUE(RunEventsUntil([&] { return form.ControllerState == MyUIMainForm::kInstall; }));
  });
}

// Notes each update that reaches the window.
class NotingForm : public MyUIMainForm {
 public:
  void UpdateStatus() override {
    *notes += 'U';
    MyUIMainForm::UpdateStatus();
  }
  std::string* notes = nullptr;
};

TEST_F(MainButton, OneRefreshHoweverManyStarts) {
  std::string notes;
  WithMainWindow<NotingForm>([&](NotingForm& form) {
    form.notes = &notes;
    Click(form, *form.CheckboxProtocol);
    TypeInto(form, *form.EditSelectDirectory, Wide(saveDir_.string()));
    for (int press = 0; press < 5; ++press) Click(form, *form.ButtonController);  // Start, Pause, ...

    // A reference begun after the presses that repeats as the refresh does: each second a tick that
    // queues a note. Over the span of `kSpan` reference ticks one refresh gives about as many
    // updates, each further refresh as many again; a late tick of either side moves the count by
    // one at most.
    constexpr size_t kSpan = 4;
    const nbase::SupportWeakCallback reference;
    nbase::ThreadManager::PostRepeatedTask(forms::kUiThreadId, reference.ToWeakCallback([&] {
      nbase::ThreadManager::PostTask(forms::kUiThreadId, reference.ToWeakCallback([&] { notes += 'R'; }));
    }),
                                           nbase::TimeDelta(1000), -1);
    ASSERT_TRUE(RunEventsUntil([&] { return Count(notes, "R") == kSpan + 1; }));
    const std::string span = notes.substr(notes.find('R'), notes.rfind('R') + 1 - notes.find('R'));
    const size_t updates = Count(span, "U");
    EXPECT_GE(updates, kSpan - 1) << notes;
    EXPECT_LE(updates, kSpan + 1) << notes;
  });
}

TEST_F(MainButton, SeedingSwitchesToInstallOnlyFromPause) {
  WithMainWindow([&](MyUIMainForm& form) {
    MyTorrentStatus::state = lt::torrent_status::seeding;
    MyTorrentStatus::progress = 100.0;
    form.UpdateStatus();
    ExpectButton(form, MyUIMainForm::kStart, u"TEXT_BUTTON_CONTROLLER_START", u"btn_global_normal");
    MyTorrentStatus::state = lt::torrent_status::finished;  // finished is not seeding
    form.ControllerState = MyUIMainForm::kPause;
    form.UpdateStatus();
    EXPECT_EQ(form.ControllerState.load(), MyUIMainForm::kPause);
    EXPECT_EQ(form.TextBitTorrentState->GetText(), u"Current Status: Task completion");
    MyTorrentStatus::state = lt::torrent_status::seeding;
    form.UpdateStatus();
    ExpectButton(form, MyUIMainForm::kInstall, u"TEXT_BUTTON_CONTROLLER_INSTALL", u"btn_global_primary");
  });
}

}  // namespace

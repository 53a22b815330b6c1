// The once-a-second refresh of the status strip and the progress bar, which also tells the main
// button the torrent's state.
#include "download/MyTorrentStatus.h"
#include "forms/FormParts.h"
#include "forms/MyUIMainForm.h"
#include "forms/RateAndStateText.h"
#include "forms/UiThread.h"
#include "kit/ThreadManager.h"
#include "text/TextFormat.h"

using forms::kUiThreadId;
using forms::Text;

namespace {

constexpr nbase::TimeDelta kRefreshInterval{1000};

}  // namespace

void MyUIMainForm::StartStatusRefresh() {
  // Each tick queues the update as a task of its own; both do nothing once the window is gone.
  auto tick = ToWeakCallback(
      [this] { nbase::ThreadManager::PostTask(kUiThreadId, ToWeakCallback([this] { UpdateStatus(); })); });
  nbase::ThreadManager::PostRepeatedTask(kUiThreadId, tick, kRefreshInterval, -1);
}

void MyUIMainForm::UpdateStatus() {
  const double downloadRate = MyTorrentStatus::downloadRate;
  const double uploadRate = MyTorrentStatus::uploadRate;
  TextBitTorrentRate->SetText(
      text::FormatText(Text(u"TEXT_BITTORRENT_RATE"), {FormatRate(uploadRate), FormatRate(downloadRate)}));
  TextBitTorrentState->SetText(Text(u"TEXT_BITTORRENT_STATE") + StateToText(MyTorrentStatus::state));
  ProgressDownload->SetValue(MyTorrentStatus::progress);
  TextDownloadBuffer->SetText(Text(u"TEXT_DOWNLOAD_BUFFER") + FormatPercent(MyTorrentStatus::progress));
  FollowTorrentState(MyTorrentStatus::state);
}

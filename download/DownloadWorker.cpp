#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/alert_types.hpp>

#include <chrono>
#include <filesystem>

#include "download/DeprecatedLibtorrent.h"
#include "download/HttpGet.h"
#include "download/MyTorrentDownloader.h"
#include "download/MyTorrentStatus.h"
#include "download/TextConversion.h"
#include "download/TorrentCheck.h"
#include "download/TorrentErrorText.h"
#include "platform/DebugOutput.h"
#include "platform/ErrorBox.h"
#include "text/MyLanguageTable.h"

namespace {

constexpr auto kPassInterval = std::chrono::milliseconds(300);
constexpr std::size_t kDhtErrorLineLimit = 255;

std::u16string WideMessage(const lt::error_code& error) {
  std::u16string message;
  Utf8ToWide(error.message(), message);
  return message;
}

}  // namespace

void MyTorrentDownloader::ShowWorkerBox(const std::u16string& text) {
  // The client is closing: nobody is left to read a box, and a box would hold the exit.
  if (!runFlag) return;
  platform::ShowErrorBox(text, MyLanguageTable::Instance().GetText(u"TEXT_ERROR"));
}

void MyTorrentDownloader::Run() {
  state = kRunning;
  ConfigureSession();

  std::string buffer;  // the decoded tree refers into it
  lt::bdecode_node tree;
  std::shared_ptr<lt::torrent_info> torrent;
  if (FetchTorrent(buffer, tree, torrent)) {
    lt::add_torrent_params params;
    params.ti = torrent;
    params.save_path = savePath;
    RecordFilePaths(*torrent);
    session.async_add_torrent(std::move(params));
    PublishUntilStopped();
  }
  state = kIdle;
}

bool MyTorrentDownloader::FetchTorrent(std::string& buffer, lt::bdecode_node& tree,
                                       std::shared_ptr<lt::torrent_info>& torrent) {
  std::string body;
  const int fetched = HttpGet(torrentUrl, body, runFlag);
  // Shutdown cut the fetch short: the client is closing and wants neither the body nor a box.
  if (!runFlag) return false;
  if (fetched < 0) {
    ShowWorkerBox(TorrentErrorText(torrentUrl, u"2"));
    return false;
  }
  buffer = std::move(body);
  lt::error_code error;
  tree = DecodeTorrentBody(buffer, error);
  if (!error) torrent = std::make_shared<lt::torrent_info>(tree, error);
  // Bencoded data that is not a torrent is as useless as data that does not decode.
  if (error) {
    ShowWorkerBox(TorrentErrorText(WideMessage(error), u"3"));
    return false;
  }
  return true;
}

void MyTorrentDownloader::RecordFilePaths(const lt::torrent_info& torrent) {
  filePaths.clear();
  const lt::file_storage& files = torrent.files();
  for (int i = 0; i < files.num_files(); ++i) {
    std::string path = savePath + '/' + deprecated_lt::FilePath(files, i);
    platform::OutputDebugLine(path);
    filePaths.push_back(std::move(path));
  }
}

// One failure brings a file error and a torrent error, a full disk one per block in flight, and
// alerts of a failure that Resume has cleared since may still be queued: only the first alert
// while the torrent stands stopped is shown.
template <class Failure>
void MyTorrentDownloader::ReportStoppingError(const Failure& failure) {
  lt::torrent_status status;
  {
    std::lock_guard<std::mutex> guard(errorLock);
    if (errorReported) return;
    status = failure.handle.status(lt::status_flags_t{});
    if (!StoppedByError(status)) return;
    errorReported = true;
  }
  // The strip stops claiming progress now, not only after the box, which holds up the worker.
  PublishTorrentStatus({status});
  // libtorrent names a file by its absolute path; without one (an empty name, or a word such as
  // "exception") the error concerns the save directory.
  std::u16string path;
  const char* file = failure.filename();
  Utf8ToWide(std::filesystem::path(file).is_absolute() ? std::string(file) : savePath, path);
  ShowWorkerBox(CodedErrorText(WideMessage(failure.error), path, u"4"));
}

void MyTorrentDownloader::HandleAlert(const lt::alert& alert) {
  switch (alert.type()) {
    case lt::dht_bootstrap_alert::alert_type:
      platform::OutputDebugLine("[DHT] Bootstrap completed successfully");
      break;
    case lt::dht_error_alert::alert_type:
      platform::OutputDebugLine(("[DHT Error] " + alert.message()).substr(0, kDhtErrorLineLimit));
      break;
    case lt::state_update_alert::alert_type:
      PublishTorrentStatus(static_cast<const lt::state_update_alert&>(alert).status);
      break;
    case lt::file_error_alert::alert_type:
      ReportStoppingError(static_cast<const lt::file_error_alert&>(alert));
      break;
    case lt::torrent_error_alert::alert_type:
      ReportStoppingError(static_cast<const lt::torrent_error_alert&>(alert));
      break;
    default:
      break;
  }
}

void MyTorrentDownloader::PublishUntilStopped() {
  while (runFlag) {
    std::vector<lt::alert*> alerts;
    session.pop_alerts(&alerts);
    for (const lt::alert* alert : alerts) HandleAlert(*alert);
    std::this_thread::sleep_for(kPassInterval);
    session.post_torrent_updates(lt::status_flags_t::all());
  }
}

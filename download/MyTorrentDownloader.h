#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <libtorrent/alert.hpp>
#include <libtorrent/bdecode.hpp>
#include <libtorrent/session.hpp>
#include <libtorrent/settings_pack.hpp>
#include <libtorrent/torrent_info.hpp>

// The client's one BitTorrent engine: the libtorrent session, the settings the client has given it,
// and the worker thread that configures the session, adds the game's torrent and publishes its
// status in MyTorrentStatus. The UI thread calls everything but ThreadProc.
class MyTorrentDownloader {
 public:
  // Created on first use with a session of libtorrent's defaults, destroyed at exit. A session that
  // cannot be constructed throws to the caller and leaves no driver; the next call tries again.
  static MyTorrentDownloader& Instance();

  bool IsIdle() const;

  // Starts a worker that downloads the torrent at `url` into `savePath` (UTF-8). Call only when
  // IsIdle() is true.
  void Start(const std::u16string& url, const std::string& savePath);

  // Pauses the session while a worker runs; the worker goes on publishing.
  void Pause();
  // Resumes a paused session, whether or not a worker runs, and lets a torrent that an error has
  // stopped try again (the user may have fixed the cause); its next error is shown anew.
  void Resume();

  // Limits in bytes per second; an empty value leaves that limit as it is. The pack is applied once
  // per given limit, upload first. No call removes a limit.
  void SetRateLimits(std::optional<int> upload, std::optional<int> download);

  // Opens every downloaded program file with the desktop's default application.
  void Install();

  // Stops the worker and waits for it: a fetch under way ends within a fraction of a second, a loop
  // pass is finished first. Later calls do nothing more.
  void Shutdown();
  // Shutdown of the driver if Instance() has made one; makes none.
  static void ShutdownIfMade();

  ~MyTorrentDownloader();
  MyTorrentDownloader(const MyTorrentDownloader&) = delete;
  MyTorrentDownloader& operator=(const MyTorrentDownloader&) = delete;

 private:
  friend class MyTorrentDownloaderInspector;  // tests read the session, the pack and the paths

  // Whether a worker runs, with the values that `state` holds.
  enum DriverState : std::int32_t { kIdle = 1, kRunning = 2 };

  MyTorrentDownloader();
  // Whether Instance() has made the driver yet.
  static bool Exists();

  // Every box of the worker: no owner window, caption "TEXT_ERROR"; returns once the user has
  // dismissed it. None once the run flag is cleared.
  void ShowWorkerBox(const std::u16string& text);
  // The worker thread's entry; `arg` is the driver.
  static void ThreadProc(void* arg);
  // The worker: configure, fetch, record the paths, add the torrent, publish until stopped.
  void Run();
  // The client's settings into the pack and the session, the plug-ins, the DHT.
  void ConfigureSession();
  // Fetches and decodes the torrent file into `buffer`, `tree` and `torrent`; on failure shows the
  // worker's error box, returns once it is dismissed, and gives false. Shutdown stops the fetch,
  // and once it has, no box is shown.
  bool FetchTorrent(std::string& buffer, lt::bdecode_node& tree, std::shared_ptr<lt::torrent_info>& torrent);
  // Full path of every file (save directory, '/', path in the torrent), also to the debug output.
  void RecordFilePaths(const lt::torrent_info& torrent);
  // The alert loop: every 300 ms, publish the latest status and ask for the next.
  void PublishUntilStopped();
  void HandleAlert(const lt::alert& alert);
  // The worker's box for an error that stops the torrent, once per error: not again until Resume.
  // `Failure` is a file or torrent error alert, which name the error and its file alike.
  template <class Failure>
  void ReportStoppingError(const Failure& failure);

  std::atomic<std::int32_t> state{kIdle};  // a DriverState, written by the worker alone
  std::atomic<bool> runFlag{false};
  std::mutex lock;  // guards settings: every change and every apply
  // Guards errorReported, and makes Resume's clearing and the worker's look at a torrent's error
  // happen one after the other: a fault that comes back at once is then neither lost nor taken
  // for the one just cleared.
  std::mutex errorLock;
  bool errorReported = false;  // set by the worker as it shows an error's box, cleared by Resume
  std::u16string torrentUrl;
  std::string savePath;
  lt::settings_pack settings;
  lt::session session;
  std::vector<std::string> filePaths;
  std::thread worker;
};

// Benchmark of the main window during a download, run inside a network namespace that holds only
// loopback: the real window on Qt's offscreen platform downloads one v1 torrent from a libtorrent
// seeder in this process, its torrent file served over HTTPS from the first host of the test
// deployment (127.0.0.1:443), and then seeds for a while with the refresh ticking. The UI thread's
// CPU time per status update and the layout and repaint after it, and the CPU use of the download
// and of the idle time after it, against our driver without a window and a session with
// libtorrent's defaults (the floor) doing the same. Each client is a process of its own; several
// rounds, medians.
//
//   ui_bench run <size MiB> <rounds> <idle s> <work folder>
//   ui_bench window <folder> <idle s>                       (a child of "run")
//   ui_bench driver <torrent address> <folder> <idle s>     (a child of "run")
//   ui_bench reference <torrent file> <folder> <idle s>     (a child of "run")
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <time.h>
#include <unistd.h>
#include <QCoreApplication>

#include "bench/Downloaders.h"
#include "bench/LoopbackSwarm.h"
#include "bench/ProcessMeasure.h"
#include "bench/Statistics.h"
#include "download/MyTorrentStatus.h"
#include "download/TextConversion.h"
#include "forms/MyUIMainForm.h"
#include "forms/UiThread.h"
#include "kit/ThreadManager.h"
#include "platform/ErrorBox.h"
#include "platform/UserLanguage.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/UiLoop.h"
#include "tests/support/Wide.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kGiveUp = std::chrono::minutes(10);

// CPU time of the calling thread, so that the machine's other work does not count.
double ThreadCpuMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The clocks at three moments of a client's run: the start of the download, seeding, and the end of
// the idle time after it. The first payload is seen from outside, by the seeder (RunMeasured).
struct Moments {
  ClockReading start, seeded, end;
};

void PrintMoments(const Moments& m) {
  std::printf("moments %.4f %.4f %.4f %.4f %.4f %.4f\n", m.start.wallSeconds, m.start.cpuSeconds, m.seeded.wallSeconds,
              m.seeded.cpuSeconds, m.end.wallSeconds, m.end.cpuSeconds);
  std::fflush(stdout);
}

// The main window, timing each status update on the UI thread and the layout and repaint that it
// asks for, forced here so that they are measured apart instead of in some later frame: what the
// update queued for the window's surface, the paint of what it made invalid included.
class TimedForm : public MyUIMainForm {
 public:
  struct Update {
    bool seeding;
    double updateUs;
    double repaintUs;
  };

  void UpdateStatus() override {
    const double start = ThreadCpuMicroseconds();
    MyUIMainForm::UpdateStatus();
    const double updated = ThreadCpuMicroseconds();
    QCoreApplication::sendPostedEvents(static_cast<QObject*>(GetHWND()));
    updates.push_back({seeding, updated - start, ThreadCpuMicroseconds() - updated});
  }

  std::atomic<bool> seeding{false};  // set once the torrent seeds
  std::vector<Update> updates;
};

// The client as the user drives it: tick the box, type the folder, press Start; once the torrent
// seeds, `idleSeconds` more with the window shown, then the close button. Prints the moments and a
// line "update <d|i> <update us> <repaint us>" per status update, d while downloading, i after.
int RunWindow(const std::string& folder, int idleSeconds) {
  if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK) return 1;
  platform::SetUserLanguageHook([] { return platform::LangId{0x0409}; });  // the English torrent file
  platform::SetErrorBoxHook([](const std::u16string& text, const std::u16string&, platform::WindowHandle) {
    std::string utf8;
    WideToUtf8(text, utf8);
    std::fprintf(stderr, "error box: %s\n", utf8.c_str());
    _exit(1);  // nobody would dismiss it
  });

  Moments moments;
  bool installShown = false;
  std::thread watcher;
  testing_support::RunUiLoop([&] {
    auto* form = new TimedForm();
    if (!form->Create(nullptr, u"ZelvaneShareDLClient")) _exit(1);
    form->CenterWindow();
    form->ShowWindow(true, true);
    testing_support::Click(*form, *form->CheckboxProtocol);
    testing_support::TypeInto(*form, *form->EditSelectDirectory, testing_support::Wide(folder));
    moments.start = ReadProcessClocks();
    testing_support::Click(*form, *form->ButtonController);

    // Off the UI thread, so that the loop sleeps between its own events as it does for the user.
    watcher = std::thread([&, form] {
      // What the status strip shows, as DownloadWithOurDriver watches it.
      const bool seeded = testing_support::WaitUntil(
          [] { return MyTorrentStatus::state == lt::torrent_status::seeding && MyTorrentStatus::progress == 100.0; },
          kGiveUp);
      moments.seeded = ReadProcessClocks();
      form->seeding = true;
      if (seeded) std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
      moments.end = ReadProcessClocks();
      nbase::ThreadManager::PostTask(forms::kUiThreadId, [&, form, seeded] {
        installShown = seeded && form->ControllerState == MyUIMainForm::kInstall;
        for (const TimedForm::Update& u : form->updates)
          std::printf("update %c %.1f %.1f\n", u.seeding ? 'i' : 'd', u.updateUs, u.repaintUs);
        testing_support::Click(*form, *form->FindControl(u"closebtn"));
      });
    });
  });
  watcher.join();
  if (!installShown) return 1;
  PrintMoments(moments);
  return 0;
}

// A downloader without a window, its moments taken through its hooks.
int RunHeadless(const std::function<int(const DownloadHooks&)>& download, int idleSeconds) {
  Moments moments;
  moments.start = ReadProcessClocks();
  DownloadHooks hooks;
  hooks.whileSeeding = [&] {
    moments.seeded = ReadProcessClocks();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    moments.end = ReadProcessClocks();
  };
  const int result = download(hooks);
  if (result == 0) PrintMoments(moments);
  return result;
}

// What one run of a client printed, its phases split at the first payload that the seeder sent.
struct Report {
  double waitCpu = 0, waitSeconds = 0, transferCpu = 0, transferSeconds = 0, idleCpu = 0, idleSeconds = 0;
  std::vector<double> updateUs[2], repaintUs[2];  // [0] downloading, [1] idle
  bool complete = false;
};

// The report of the last run in the log.
Report LastReport(const fs::path& log, const ClockReading& firstPayload) {
  std::ifstream in(log);
  Report report;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("run ", 0) == 0) report = Report{};
    char phase = 0;
    double update = 0, repaint = 0;
    Moments m;
    if (std::sscanf(line.c_str(), "moments %lf %lf %lf %lf %lf %lf", &m.start.wallSeconds, &m.start.cpuSeconds,
                    &m.seeded.wallSeconds, &m.seeded.cpuSeconds, &m.end.wallSeconds, &m.end.cpuSeconds) == 6) {
      report.complete = firstPayload.cpuSeconds >= 0;
      report.waitSeconds = firstPayload.wallSeconds - m.start.wallSeconds;
      report.waitCpu = firstPayload.cpuSeconds - m.start.cpuSeconds;
      report.transferSeconds = m.seeded.wallSeconds - firstPayload.wallSeconds;
      report.transferCpu = m.seeded.cpuSeconds - firstPayload.cpuSeconds;
      report.idleSeconds = m.end.wallSeconds - m.seeded.wallSeconds;
      report.idleCpu = m.end.cpuSeconds - m.seeded.cpuSeconds;
    } else if (std::sscanf(line.c_str(), "update %c %lf %lf", &phase, &update, &repaint) == 3) {
      report.updateUs[phase == 'i'].push_back(update);
      report.repaintUs[phase == 'i'].push_back(repaint);
    }
  }
  return report;
}

// The figures of a client's run, one column each in the tables.
const std::vector<std::string> kColumns = {"to payload s", "CPU-s",         "transfer s",     "MB/s",
                                           "CPU-s",        "% core",        "download CPU-s", "idle CPU-s",
                                           "% core",       "process CPU-s", "peak MiB"};

std::vector<double> Figures(const Report& r, const Measured& m, std::uint64_t bytes) {
  const auto percent = [](double cpu, double wall) { return wall > 0 ? 100.0 * cpu / wall : -1; };
  return {r.waitSeconds,
          r.waitCpu,
          r.transferSeconds,
          r.transferSeconds > 0 ? static_cast<double>(bytes) / 1e6 / r.transferSeconds : -1,
          r.transferCpu,
          percent(r.transferCpu, r.transferSeconds),
          r.waitCpu + r.transferCpu,
          r.idleCpu,
          percent(r.idleCpu, r.idleSeconds),
          m.cpuSeconds,
          static_cast<double>(m.peakRssKiB) / 1024.0};
}

void PrintRow(const std::string& name, const std::vector<double>& figures) {
  std::printf("%-10s", name.c_str());
  for (std::size_t i = 0; i < figures.size(); ++i)
    std::printf(" %*.*f", static_cast<int>(kColumns[i].size()) + 1,
                kColumns[i].find_first_of("%M") != std::string::npos ? 1 : 3, figures[i]);
  std::printf("\n");
}

struct Client {
  Client(std::string n, std::vector<std::string> a) : name(std::move(n)), argv(std::move(a)) {}
  std::string name;
  std::vector<std::string> argv;                  // the download folder and the idle seconds go in its place
  std::vector<std::vector<double>> figures;       // per column, one value per round
  std::vector<double> updateUs[2], repaintUs[2];  // pooled over the rounds
};

void PrintLatency(const char* what, const std::vector<double>& update, const std::vector<double>& repaint) {
  if (update.empty()) return;
  std::printf("%-13s %4zu %12.1f %10.1f %14.1f %10.1f\n", what, update.size(), Median(update), Percentile(update, 99),
              Median(repaint), Percentile(repaint, 99));
}

int RunBenchmark(std::uint64_t sizeMiB, int rounds, int idleSeconds, const fs::path& work) {
  const std::uint64_t bytes = sizeMiB << 20;
  fs::create_directories(work);
  const fs::path downloads = work / "download";
  const fs::path log = work / "clients.log";
  const std::string self = fs::read_symlink("/proc/self/exe").string();

  std::printf("making a %llu MiB v1 torrent...\n", static_cast<unsigned long long>(sizeMiB));
  const LoopbackSwarm swarm(work, bytes, {"127.0.0.1", 443}, "127.0.0.5");

  std::vector<Client> clients = {{"window", {self, "window"}},
                                 {"driver", {self, "driver", swarm.url()}},
                                 {"reference", {self, "reference", swarm.torrentFile().string()}}};
  const auto runOnce = [&](const Client& client, int idle) {
    fs::remove_all(downloads);
    fs::create_directories(downloads);
    sync();  // the last run's writes are not to slow this one down
    std::vector<std::string> argv = client.argv;
    argv.push_back(downloads.string());
    argv.push_back(std::to_string(idle));
    std::ofstream(log, std::ios::app) << "run " << client.name << "\n";
    const std::int64_t sent = swarm.SeederUploaded();
    const Measured m = RunMeasured(argv, log, [&] { return swarm.SeederUploaded() > sent; });
    fs::remove_all(downloads);
    Report report = LastReport(log, m.firstPayload);
    report.complete = report.complete && m.succeeded;
    if (!report.complete)
      std::fprintf(stderr, "%s did not download the torrent (see %s)\n", client.name.c_str(), log.c_str());
    return std::make_pair(m, report);
  };

  // The seeder checks each block the first time it sends it; a warm-up run pays for that.
  runOnce(clients[2], 0);
  for (int round = 0; round < rounds; ++round) {
    for (Client& client : clients) {
      const auto [m, report] = runOnce(client, idleSeconds);
      if (!report.complete) return 1;
      const std::vector<double> figures = Figures(report, m, bytes);
      client.figures.resize(figures.size());
      for (std::size_t i = 0; i < figures.size(); ++i) client.figures[i].push_back(figures[i]);
      for (int phase = 0; phase < 2; ++phase) {
        client.updateUs[phase].insert(client.updateUs[phase].end(), report.updateUs[phase].begin(),
                                      report.updateUs[phase].end());
        client.repaintUs[phase].insert(client.repaintUs[phase].end(), report.repaintUs[phase].begin(),
                                       report.repaintUs[phase].end());
      }
      std::printf("round %d ", round + 1);
      PrintRow(client.name, figures);
      std::fflush(stdout);
    }
  }

  std::printf("\nmedians of %d runs, %llu MiB from one loopback seeder, then %d s seeding idle\n", rounds,
              static_cast<unsigned long long>(sizeMiB), idleSeconds);
  std::printf("%-10s", "client");
  for (const std::string& column : kColumns) std::printf("  %s", column.c_str());
  std::printf("\n");
  for (const Client& c : clients) {
    std::vector<double> medians;
    for (const std::vector<double>& column : c.figures) medians.push_back(Median(column));
    PrintRow(c.name, medians);
  }
  std::printf(
      "(from the press of Start, or the session's creation, to the first payload that the seeder sent; the\n"
      " transfer from there until the client saw its torrent seed; download: both; idle: the %d s after it;\n"
      " process: the whole run with start-up and shut-down. The window and the driver see their status every\n"
      " 300 ms, so their transfer may end up to 0.3 s late; the download's CPU-s hold it either way.)\n",
      idleSeconds);

  const Client& window = clients[0];
  std::printf("\nUI thread's CPU time per status update, microseconds, all updates of the %d runs\n", rounds);
  std::printf("%-13s %4s %12s %10s %14s %10s\n", "", "n", "update med", "p99", "repaint med", "p99");
  PrintLatency("downloading", window.updateUs[0], window.repaintUs[0]);
  PrintLatency("idle", window.updateUs[1], window.repaintUs[1]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "window" && argc == 4) return RunWindow(argv[2], std::stoi(argv[3]));
  if (mode == "driver" && argc == 5)
    return RunHeadless([&](const DownloadHooks& hooks) { return DownloadWithOurDriver(argv[2], argv[3], hooks); },
                       std::stoi(argv[4]));
  if (mode == "reference" && argc == 5)
    return RunHeadless([&](const DownloadHooks& hooks) { return DownloadWithDefaultSession(argv[2], argv[3], hooks); },
                       std::stoi(argv[4]));
  if (mode == "run" && argc == 6)
    return RunBenchmark(std::stoull(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), argv[5]);
  std::fprintf(stderr, "usage: %s run <size MiB> <rounds> <idle s> <work folder>\n", argv[0]);
  return 2;
}

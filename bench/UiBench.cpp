// Benchmark of the main window during a download, run inside a network namespace that holds only
// loopback: the real window on Qt's offscreen platform downloads one v1 torrent from a libtorrent
// seeder in this process, its torrent file served over HTTPS from the first host of the test
// deployment (127.0.0.1:443), and then seeds for a while with the refresh ticking. The UI thread's
// time per status update and the repaint after it, and the CPU use of the download and of the idle
// time after it, against our driver without a window and a session with libtorrent's defaults (the
// floor) doing the same. Each client is a process of its own; several rounds, medians.
//
//   ui_bench run <size MiB> <rounds> <idle s> <work folder>
//   ui_bench window <folder> <idle s>                       (a child of "run")
//   ui_bench driver <torrent address> <folder> <idle s>     (a child of "run")
//   ui_bench reference <torrent file> <folder> <idle s>     (a child of "run")
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <unistd.h>

#include "bench/Downloaders.h"
#include "bench/LoopbackSwarm.h"
#include "bench/ProcessMeasure.h"
#include "bench/Statistics.h"
#include "download/MyTorrentStatus.h"
#include "download/TextConversion.h"
#include "forms/MyUIMainForm.h"
#include "kit/ThreadManager.h"
#include "platform/ErrorBox.h"
#include "platform/UserLanguage.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/UiLoop.h"
#include "tests/support/Wide.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kUiThreadId = 0;
constexpr auto kGiveUp = std::chrono::minutes(10);

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The clocks at the four moments of a client's run: the start of the download, its first payload,
// seeding, and the end of the idle time after it.
struct Moments {
  ClockReading start, firstPayload, seeded, end;
  bool payloadSeen = false;
};

// "usage <CPU-s> <s>" of the three phases: until the first payload, the transfer, and idle.
void PrintUsage(const Moments& m) {
  const ClockReading& first = m.payloadSeen ? m.firstPayload : m.seeded;  // seen only with the seeding
  std::printf("usage %.4f %.4f %.4f %.4f %.4f %.4f\n", first.cpuSeconds - m.start.cpuSeconds,
              first.wallSeconds - m.start.wallSeconds, m.seeded.cpuSeconds - first.cpuSeconds,
              m.seeded.wallSeconds - first.wallSeconds, m.end.cpuSeconds - m.seeded.cpuSeconds,
              m.end.wallSeconds - m.seeded.wallSeconds);
  std::fflush(stdout);
}

// The main window, timing each status update on the UI thread and the repaint that it asks for,
// forced here so that it is measured apart instead of in some later frame.
class TimedForm : public MyUIMainForm {
 public:
  struct Update {
    bool seeding;
    double updateUs;
    double repaintUs;
  };

  void UpdateStatus() override {
    const auto start = Clock::now();
    MyUIMainForm::UpdateStatus();
    const auto updated = Clock::now();
    testing_support::RepaintNow(*this);
    updates.push_back({seeding, Microseconds(updated - start), Microseconds(Clock::now() - updated)});
  }

  std::atomic<bool> seeding{false};  // set once the torrent seeds
  std::vector<Update> updates;
};

// The client as the user drives it: tick the box, type the folder, press Start; once the torrent
// seeds, `idleSeconds` more with the window shown, then the close button. Prints the usage and a line
// "update <d|i> <update us> <repaint us>" per status update, d while downloading, i after.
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
      moments.payloadSeen = testing_support::WaitUntil(
          [] { return MyTorrentStatus::downloadRate > 0 || MyTorrentStatus::progress > 0; }, kGiveUp);
      moments.firstPayload = ReadProcessClocks();
      const bool seeded = testing_support::WaitUntil(
          [] { return MyTorrentStatus::state == lt::torrent_status::seeding && MyTorrentStatus::progress == 100.0; }, kGiveUp);
      moments.seeded = ReadProcessClocks();
      form->seeding = true;
      if (seeded) std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
      moments.end = ReadProcessClocks();
      nbase::ThreadManager::PostTask(kUiThreadId, [&, form, seeded] {
        installShown = seeded && form->ControllerState == MyUIMainForm::kInstall;
        for (const TimedForm::Update& u : form->updates)
          std::printf("update %c %.1f %.1f\n", u.seeding ? 'i' : 'd', u.updateUs, u.repaintUs);
        testing_support::Click(*form, *form->FindControl(u"closebtn"));
      });
    });
  });
  watcher.join();
  if (!installShown) return 1;
  PrintUsage(moments);
  return 0;
}

// A downloader without a window, its moments taken through its hooks.
int RunHeadless(const std::function<int(const DownloadHooks&)>& download, int idleSeconds) {
  Moments moments;
  moments.start = ReadProcessClocks();
  DownloadHooks hooks;
  hooks.firstPayload = [&] {
    moments.firstPayload = ReadProcessClocks();
    moments.payloadSeen = true;
  };
  hooks.whileSeeding = [&] {
    moments.seeded = ReadProcessClocks();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    moments.end = ReadProcessClocks();
  };
  const int result = download(hooks);
  if (result == 0) PrintUsage(moments);
  return result;
}

// What one run of a client printed.
struct Report {
  double waitCpu = 0, waitSeconds = 0, transferCpu = 0, transferSeconds = 0, idleCpu = 0, idleSeconds = 0;
  std::vector<double> updateUs[2], repaintUs[2];  // [0] downloading, [1] idle
  bool complete = false;
};

// The report of the last run in the log.
Report LastReport(const fs::path& log) {
  std::ifstream in(log);
  Report report;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("run ", 0) == 0) report = Report{};
    char phase = 0;
    double update = 0, repaint = 0;
    if (std::sscanf(line.c_str(), "usage %lf %lf %lf %lf %lf %lf", &report.waitCpu, &report.waitSeconds,
                    &report.transferCpu, &report.transferSeconds, &report.idleCpu, &report.idleSeconds) == 6)
      report.complete = true;
    else if (std::sscanf(line.c_str(), "update %c %lf %lf", &phase, &update, &repaint) == 3) {
      report.updateUs[phase == 'i'].push_back(update);
      report.repaintUs[phase == 'i'].push_back(repaint);
    }
  }
  return report;
}

// The figures of a client's run, one column each in the tables.
const std::vector<std::string> kColumns = {"to payload s", "CPU-s", "transfer s", "MB/s",    "CPU-s",
                                           "% core",       "download CPU-s", "idle CPU-s", "% core", "process CPU-s",
                                           "peak MiB"};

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
    std::printf(" %*.*f", static_cast<int>(kColumns[i].size()) + 1, kColumns[i].find_first_of("%M") != std::string::npos ? 1 : 3,
                figures[i]);
  std::printf("\n");
}

struct Client {
  Client(std::string n, std::vector<std::string> a) : name(std::move(n)), argv(std::move(a)) {}
  std::string name;
  std::vector<std::string> argv;  // the download folder and the idle seconds go in its place
  std::vector<std::vector<double>> figures;  // per column, one value per round
  std::vector<double> updateUs[2], repaintUs[2];  // pooled over the rounds
};

void PrintLatency(const char* what, const std::vector<double>& update, const std::vector<double>& repaint) {
  if (update.empty()) return;
  std::printf("%-13s %4zu %12.1f %10.1f %14.1f %10.1f\n", what, update.size(), Median(update),
              Percentile(update, 99), Median(repaint), Percentile(repaint, 99));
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
    const Measured m = RunMeasured(argv, log);
    fs::remove_all(downloads);
    Report report = LastReport(log);
    report.complete = report.complete && m.succeeded;
    if (!report.complete) std::fprintf(stderr, "%s did not download the torrent (see %s)\n", client.name.c_str(), log.c_str());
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
        client.updateUs[phase].insert(client.updateUs[phase].end(), report.updateUs[phase].begin(), report.updateUs[phase].end());
        client.repaintUs[phase].insert(client.repaintUs[phase].end(), report.repaintUs[phase].begin(), report.repaintUs[phase].end());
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
  std::printf("(from the press of Start, or the session's creation, to the first payload; the transfer from there to\n"
              " seeding; download: both; idle: the %d s after it; process: the whole run with start-up and shut-down.\n"
              " The window and the driver see their status every 300 ms, so up to 0.3 s of their transfer falls into\n"
              " the time to the first payload; the download's CPU-s hold it either way.)\n", idleSeconds);

  const Client& window = clients[0];
  std::printf("\nUI thread per status update, microseconds, all updates of the %d runs\n", rounds);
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

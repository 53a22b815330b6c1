// Swarm benchmark: one seed box, our tracker and N clients (N = 1, 4, 16, 32), each in a network
// namespace of its own on documentation addresses (bench/swarm-net.sh), all downloading the same v1
// torrent at once. The hub that routes between them delays every packet 25 ms each way and shapes
// the seed box's upload and each client's download to fixed rates. Three kinds of clients in turn:
// our driver with the client's session configuration, a libtorrent session with default settings
// (the reference) and aria2c. The seed box is a libtorrent seeder; one round runs without delay and
// one with a Transmission daemon as the seed box. Clients seed until the last one has finished.
// Needs root; bench/run-swarm-bench.sh builds and runs it.
//
//   swarm_bench run <size MiB> <seed Mbit/s> <client Mbit/s> <work folder>
//   swarm_bench seed <torrent file> <data parent>      (the libtorrent seed box, a child of "run")
//   swarm_bench ours <torrent address> <folder>        (a client, a child of "run")
//   swarm_bench reference <torrent file> <folder>      (a client, a child of "run")
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <libtorrent/settings_pack.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/DelayLine.h"
#include "bench/Downloaders.h"
#include "bench/FileContent.h"
#include "bench/ProcessMeasure.h"
#include "bench/Statistics.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/Seeders.h"
#include "tests/support/TorrentFixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string kHub = "zsw-hub";
const std::string kWebNs = "zsw-web";
const std::string kSeedNs = "zsw-seed";
const std::string kWebAddress = "203.0.113.1";  // the tracker and the torrent file
const std::string kSeedAddress = "203.0.113.2";
const std::string kTrackerPort = "6969";
const std::string kPayload = "bench/game.bin";  // the torrent's one file
constexpr auto kDelay = 25ms;                   // each way
constexpr auto kRoundLimit = 20min;
constexpr int kClientCounts[] = {1, 4, 16, 32};
constexpr int kSideRoundClients = 4;  // the rounds without delay and with Transmission

std::string ClientNs(int i) { return "zsw-c" + std::to_string(i); }
fs::path Marker(const fs::path& folder) { return folder / (kPayload + ".done"); }

// --- the children ---

// Blocks until the process is asked to end; call before any thread starts, so that all inherit it.
sigset_t BlockTermination() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

void AwaitTermination(const sigset_t& set) {
  int signal = 0;
  sigwait(&set, &signal);
}

// A client: marks its download finished, then seeds to the others until it is stopped.
DownloadHooks SeedUntilStopped(const fs::path& folder, const sigset_t& set) {
  DownloadHooks hooks;
  hooks.whileSeeding = [folder, set] {
    std::ofstream(Marker(folder)) << "done\n";
    AwaitTermination(set);
  };
  return hooks;
}

// The libtorrent seed box: what a seeder on its own address takes, uTP included, as libtorrent
// gives it by default.
int RunSeedBox(const fs::path& torrentFile, const fs::path& dataParent, const sigset_t& set) {
  std::ifstream in(torrentFile, std::ios::binary);
  const std::string torrent(std::istreambuf_iterator<char>(in), {});
  lt::settings_pack settings = testing_support::QuietPeerSettings(kSeedAddress);
  settings.set_bool(lt::settings_pack::enable_incoming_utp, true);
  settings.set_bool(lt::settings_pack::enable_outgoing_utp, true);
  const testing_support::LibtorrentSeeder seeder(torrent, dataParent, settings);
  AwaitTermination(set);
  return 0;
}

// --- processes of a round ---

struct Process {
  pid_t pid = -1;
  ClockReading start;
};

Process Start(const std::vector<std::string>& argv, const fs::path& log, const std::string& netns) {
  const ClockReading start = ReadProcessClocks();
  return {Spawn(argv, log, netns), {start.wallSeconds, 0}};
}

bool HasEnded(const Process& p) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(p.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == p.pid;
}

// Asks every process to end, and after a grace period makes it; what each cost.
std::vector<Measured> StopAll(const std::vector<Process>& processes) {
  for (const Process& p : processes) kill(p.pid, SIGTERM);
  const auto deadline = Clock::now() + 60s;
  std::vector<Measured> measured;
  for (const Process& p : processes) {
    while (!HasEnded(p) && Clock::now() < deadline) std::this_thread::sleep_for(20ms);
    if (!HasEnded(p)) kill(p.pid, SIGKILL);
    measured.push_back(Reap(p.pid, p.start));
  }
  return measured;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a command to its end in `netns` (none: here), its output going through `scratch`; none when
// it failed.
std::optional<std::string> Output(const std::vector<std::string>& argv, const std::string& netns,
                                  const fs::path& scratch) {
  fs::remove(scratch);
  const Process p = Start(argv, scratch, netns);
  if (!Reap(p.pid, p.start).succeeded) return std::nullopt;
  return ReadText(scratch);
}

// Waits until `path` holds `text`.
bool WaitForText(const fs::path& path, const std::string& text, std::chrono::seconds timeout = 60s) {
  const auto deadline = Clock::now() + timeout;
  while (ReadText(path).find(text) == std::string::npos) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// --- the benchmark ---

enum class SeedBox { kLibtorrent, kTransmission };
const char* SeedBoxName(SeedBox s) { return s == SeedBox::kLibtorrent ? "libtorrent" : "transmission"; }
const char* DelayName(bool delay) { return delay ? "25 ms" : "none"; }

struct Round {
  SeedBox seedBox;
  bool delay;
  int clients;
  std::string kind;  // "ours", "reference" or "aria2c"
};

struct Result {
  Round round;
  bool complete = false;
  double lastSeconds = -1;  // from the clients' start to the last one's finish
  double seedSent = 0;      // bytes on the seed box's link
  double connectMs = -1;    // a TCP handshake from a client to the web host
  std::uint64_t delayedPackets = 0;
  double latenessMs = 0;  // the delay line's mean, beyond its delay
  std::uint64_t overruns = 0;
  std::vector<double> cpuPerGb, peakRssMiB;
  int identical = 0;
};

// Bytes that the interface `eth0` of `netns` has sent.
double SentBytes(const std::string& netns, const fs::path& scratch) {
  const std::string json =
      Output({"ip", "-n", netns, "-j", "-s", "link", "show", "dev", "eth0"}, "", scratch).value_or("");
  const std::string key = "\"tx\":{\"bytes\":";
  const std::size_t at = json.find(key);
  return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size()));
}

class SwarmBenchmark {
 public:
  SwarmBenchmark(std::uint64_t sizeMiB, int seedMbit, int clientMbit, const fs::path& work)
      : bytes_(sizeMiB << 20), seedMbit_(seedMbit), clientMbit_(clientMbit), work_(work) {}

  int Run();

 private:
  Result RunRound(const Round& round);
  std::vector<std::string> ClientArgv(const std::string& kind, const fs::path& folder) const;
  std::optional<Process> StartSeedBox(SeedBox seedBox, const fs::path& log);
  void PrintHeader() const;
  void PrintRow(const Result& r) const;
  void Print(const std::vector<Result>& results) const;
  double Ideal() const { return static_cast<double>(bytes_) / (seedMbit_ * 1e6 / 8); }
  std::string Net() const { return fs::path(ZELVANE_BENCH_DIR) / "swarm-net.sh"; }

  const std::uint64_t bytes_;
  const int seedMbit_, clientMbit_;
  const fs::path work_;
  const std::string self_ = fs::read_symlink("/proc/self/exe").string();
  fs::path torrentFile_, seedParent_, webRoot_;
};

int SwarmBenchmark::Run() {
  fs::create_directories(work_ / "logs");
  seedParent_ = work_ / "seed";
  torrentFile_ = work_ / "bench.torrent";
  webRoot_ = work_ / "web";
  std::printf("making a %llu MiB v1 torrent...\n", static_cast<unsigned long long>(bytes_ >> 20));
  const std::string torrent =
      testing_support::MakeTorrent(seedParent_, "bench", {{"game.bin", static_cast<std::size_t>(bytes_)}},
                                   "http://" + kWebAddress + ":" + kTrackerPort + "/announce");
  std::ofstream(torrentFile_, std::ios::binary) << torrent;
  fs::create_directories(webRoot_);
  std::ofstream(webRoot_ / "en.torrent", std::ios::binary) << torrent;

  std::vector<Round> rounds;
  for (int clients : kClientCounts)
    for (const char* kind : {"ours", "reference", "aria2c"})
      rounds.push_back({SeedBox::kLibtorrent, true, clients, kind});
  for (const char* kind : {"ours", "reference", "aria2c"})
    rounds.push_back({SeedBox::kLibtorrent, false, kSideRoundClients, kind});
  for (const char* kind : {"ours", "reference", "aria2c"})
    rounds.push_back({SeedBox::kTransmission, true, kSideRoundClients, kind});

  PrintHeader();
  std::vector<Result> results;
  for (const Round& round : rounds) {
    results.push_back(RunRound(round));
    const Result& r = results.back();
    PrintRow(r);
    if (round.delay)
      std::printf("    (delay line: %llu packets, %.2f ms late on average, %llu overruns)\n",
                  static_cast<unsigned long long>(r.delayedPackets), r.latenessMs,
                  static_cast<unsigned long long>(r.overruns));
    std::fflush(stdout);
  }
  Print(results);
  return 0;
}

std::vector<std::string> SwarmBenchmark::ClientArgv(const std::string& kind, const fs::path& folder) const {
  if (kind == "ours") return {self_, "ours", "https://" + kWebAddress + "/en.torrent", folder.string()};
  if (kind == "reference") return {self_, "reference", torrentFile_.string(), folder.string()};
  // aria2c marks its finish through its hook, which names the file it downloaded.
  return {"aria2c",
          "--dir=" + folder.string(),
          "--seed-ratio=0.0",
          "--enable-dht=false",
          "--enable-dht6=false",
          "--bt-enable-lpd=false",
          "--disable-ipv6=true",
          "--file-allocation=none",
          "--summary-interval=0",
          "--console-log-level=warn",
          "--on-bt-download-complete=" + (fs::path(ZELVANE_BENCH_DIR) / "swarm-done.sh").string(),
          torrentFile_.string()};
}

// Starts the seed box and waits until it seeds and has announced itself.
std::optional<Process> SwarmBenchmark::StartSeedBox(SeedBox seedBox, const fs::path& log) {
  const fs::path trackerLog = work_ / "logs/tracker.log";
  if (seedBox == SeedBox::kLibtorrent) {
    const Process p = Start({self_, "seed", torrentFile_.string(), seedParent_.string()}, log, kSeedNs);
    if (!WaitForText(trackerLog, "ANNOUNCE " + kSeedAddress + " ")) return std::nullopt;
    return p;
  }
  // A fresh daemon each round: it remembers who completed before and would serve them nothing.
  const fs::path config = work_ / "transmission";
  fs::remove_all(config);
  fs::create_directories(config);
  std::ofstream(config / "settings.json")
      << "{\"bind-address-ipv4\": \"" << kSeedAddress
      << "\", \"peer-port\": 51413, \"peer-port-random-on-start\": false,"
      << " \"dht-enabled\": false, \"lpd-enabled\": false, \"port-forwarding-enabled\": false,"
      << " \"rpc-enabled\": true, \"rpc-bind-address\": \"127.0.0.1\", \"rpc-port\": 9091,"
      << " \"rpc-authentication-required\": false, \"download-dir\": \"" << seedParent_.string() << "\","
      << " \"ratio-limit-enabled\": false, \"idle-seeding-limit-enabled\": false, \"message-level\": 1}\n";
  const Process p = Start({"transmission-daemon", "--foreground", "--config-dir", config.string()}, log, kSeedNs);
  const fs::path scratch = work_ / "logs/remote.out";
  const std::vector<std::string> remote = {"transmission-remote", "127.0.0.1:9091"};
  const auto ask = [&](std::vector<std::string> args) {
    args.insert(args.begin(), remote.begin(), remote.end());
    return Output(args, kSeedNs, scratch);
  };
  const auto deadline = Clock::now() + 120s;
  while (!ask({"--list"})) {
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(100ms);
  }
  if (!ask({"--add", torrentFile_.string(), "--download-dir", seedParent_.string()})) return std::nullopt;
  // It checks the data it finds before it seeds.
  while (ask({"--torrent", "1", "--info"}).value_or("").find("Percent Done: 100%") == std::string::npos) {
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(200ms);
  }
  if (!WaitForText(trackerLog, "ANNOUNCE " + kSeedAddress + " ")) return std::nullopt;
  return p;
}

// A TCP handshake from the first client to the web host, in milliseconds: the round trip.
double ConnectMilliseconds(const fs::path& scratch) {
  const std::optional<std::string> out = Output({"python3", "-c",
                                                 "import socket,time\n"
                                                 "t=time.monotonic(); s=socket.create_connection(('" +
                                                     kWebAddress +
                                                     "',443),5)\n"
                                                     "print((time.monotonic()-t)*1000)"},
                                                ClientNs(1), scratch);
  return out ? std::stod(*out) : -1;
}

Result SwarmBenchmark::RunRound(const Round& round) {
  Result result;
  result.round = round;
  const fs::path logs = work_ / "logs";
  const fs::path log = logs / ("round-" + std::to_string(round.clients) + "-" + round.kind + "-" +
                               SeedBoxName(round.seedBox) + (round.delay ? "" : "-nodelay") + ".log");
  fs::remove(log);
  fs::remove(logs / "tracker.log");
  const fs::path scratch = logs / "command.out";
  if (!Output({"bash", Net(), "up", std::to_string(round.clients), std::to_string(seedMbit_),
               std::to_string(clientMbit_), round.delay ? "delay" : "nodelay"},
              "", scratch)) {
    std::fprintf(stderr, "the network did not come up (see %s)\n", scratch.c_str());
    return result;
  }
  std::unique_ptr<DelayLine> delay;
  if (round.delay) delay = std::make_unique<DelayLine>(kHub, kDelay);

  const fs::path ca = testing_support::TestCaDir();
  std::vector<Process> servers;
  servers.push_back(Start(
      {"python3", std::string(ZELVANE_FIXTURES_DIR) + "/tracker.py", "--bind", kWebAddress, "--port", kTrackerPort},
      logs / "tracker.log", kWebNs));
  servers.push_back(Start(
      {"python3", std::string(ZELVANE_FIXTURES_DIR) + "/https_server.py", "--bind", kWebAddress, "--port", "443",
       "--cert", (ca / "server.pem").string(), "--key", (ca / "server-key.pem").string(), "--root", webRoot_.string()},
      logs / "web.log", kWebNs));
  const bool serving = WaitForText(logs / "tracker.log", "PORT") && WaitForText(logs / "web.log", "PORT");
  const std::optional<Process> seed = serving ? StartSeedBox(round.seedBox, log) : std::nullopt;
  if (seed) {
    result.connectMs = ConnectMilliseconds(scratch);
    const double sentBefore = SentBytes(kSeedNs, scratch);
    const fs::path clientsDir = work_ / "clients";
    fs::remove_all(clientsDir);
    std::vector<fs::path> folders;
    std::vector<Process> clients;
    const auto start = Clock::now();
    for (int i = 1; i <= round.clients; ++i) {
      folders.push_back(clientsDir / ("c" + std::to_string(i)));
      fs::create_directories(folders.back());
      clients.push_back(Start(ClientArgv(round.kind, folders.back()), log, ClientNs(i)));
    }
    // Every client seeds on until the last one has finished.
    std::vector<double> finished(clients.size(), -1);
    bool failed = false;
    for (std::size_t left = clients.size(); left > 0 && !failed && Clock::now() - start < kRoundLimit;) {
      std::this_thread::sleep_for(50ms);
      for (std::size_t i = 0; i < clients.size(); ++i) {
        if (finished[i] >= 0) continue;
        if (fs::exists(Marker(folders[i]))) {
          finished[i] = std::chrono::duration<double>(Clock::now() - start).count();
          --left;
        } else if (HasEnded(clients[i])) {
          failed = true;
        }
      }
    }
    result.seedSent = SentBytes(kSeedNs, scratch) - sentBefore;
    const std::vector<Measured> measured = StopAll(clients);
    result.complete = std::none_of(finished.begin(), finished.end(), [](double t) { return t < 0; });
    if (result.complete) result.lastSeconds = *std::max_element(finished.begin(), finished.end());
    for (std::size_t i = 0; i < clients.size(); ++i) {
      result.cpuPerGb.push_back(measured[i].cpuSeconds / (static_cast<double>(bytes_) / 1e9));
      result.peakRssMiB.push_back(static_cast<double>(measured[i].peakRssKiB) / 1024.0);
      result.identical += SameContent(folders[i] / kPayload, seedParent_ / kPayload);
    }
    fs::remove_all(clientsDir);
    StopAll({*seed});
  } else {
    std::fprintf(stderr, "the seed box did not start (see %s)\n", log.c_str());
  }
  StopAll(servers);
  if (delay) {
    result.delayedPackets = delay->Packets();
    result.latenessMs = delay->MeanLatenessMs();
    result.overruns = delay->Overruns();
  }
  delay.reset();
  Output({"bash", Net(), "down"}, "", scratch);
  return result;
}

void SwarmBenchmark::PrintHeader() const {
  std::printf("%-12s %-6s %3s %-10s %8s %7s %11s %9s %9s %10s %10s\n", "seed box", "delay", "N", "client", "last s",
              "/ideal", "seed/payld", "CPU-s/GB", "peak MiB", "identical", "handshake");
}

void SwarmBenchmark::PrintRow(const Result& r) const {
  const Round& d = r.round;
  std::printf("%-12s %-6s %3d %-10s %8.1f %7.2f %11.2f %9.2f %9.0f %7d/%-2d %7.0f ms\n", SeedBoxName(d.seedBox),
              DelayName(d.delay), d.clients, d.kind.c_str(), r.lastSeconds, r.lastSeconds / Ideal(),
              r.seedSent / static_cast<double>(bytes_), r.cpuPerGb.empty() ? -1 : Median(r.cpuPerGb),
              r.peakRssMiB.empty() ? -1 : Median(r.peakRssMiB), r.identical, d.clients, r.connectMs);
}

void SwarmBenchmark::Print(const std::vector<Result>& results) const {
  std::printf(
      "\n%llu MiB, seed box upload %d Mbit/s, each client's download %d Mbit/s; ideal (payload / seed rate) %.1f s\n",
      static_cast<unsigned long long>(bytes_ >> 20), seedMbit_, clientMbit_, Ideal());
  PrintHeader();
  for (const Result& r : results) PrintRow(r);
  std::printf(
      "(last s: from the clients' start until the last one finished, -1 when one did not; seed/payld: bytes\n"
      " on the seed box's link over the payload; CPU-s/GB and peak MiB: the median client over its whole run,\n"
      " its seeding to the others until the last finished included; handshake: a TCP connect from a client)\n");
  std::printf("\nratios: last s, seed/payload, CPU-s/GB\n");
  for (const Result& ours : results) {
    const Round& d = ours.round;
    if (d.kind != "ours" || !ours.complete) continue;
    for (const Result& other : results) {
      const Round& o = other.round;
      if (o.kind == "ours" || o.seedBox != d.seedBox || o.delay != d.delay || o.clients != d.clients || !other.complete)
        continue;
      std::printf("%-12s %-6s N=%-2d ours / %-9s %6.2f %6.2f %6.2f\n", SeedBoxName(d.seedBox), DelayName(d.delay),
                  d.clients, o.kind.c_str(), ours.lastSeconds / other.lastSeconds, ours.seedSent / other.seedSent,
                  Median(ours.cpuPerGb) / Median(other.cpuPerGb));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "seed" || mode == "ours" || mode == "reference") {
    const sigset_t set = BlockTermination();
    if (argc != 4) return 2;
    if (mode == "seed") return RunSeedBox(argv[2], argv[3], set);
    if (mode == "ours") return DownloadWithOurDriver(argv[2], argv[3], SeedUntilStopped(argv[3], set));
    return DownloadWithDefaultSession(argv[2], argv[3], SeedUntilStopped(argv[3], set));
  }
  if (mode == "run" && argc == 6)
    return SwarmBenchmark(std::stoull(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), argv[5]).Run();
  std::fprintf(stderr, "usage: %s run <size MiB> <seed Mbit/s> <client Mbit/s> <work folder>\n", argv[0]);
  return 2;
}

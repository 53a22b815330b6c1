// Download benchmark of the engine, run inside a network namespace that holds only loopback:
// one v1 torrent from one libtorrent seeder on 127.0.0.2, downloaded in turn by our driver, by a
// session with libtorrent's defaults (the reference) and by aria2c, several rounds, medians.
//
//   engine_bench run <size MiB> <rounds> <work folder>
//   engine_bench ours <torrent address> <folder>          (a child of "run")
//   engine_bench reference <torrent file> <folder>        (a child of "run")
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/Downloaders.h"
#include "bench/FileContent.h"
#include "bench/LoopbackSwarm.h"
#include "bench/ProcessMeasure.h"
#include "bench/Statistics.h"

namespace {

namespace fs = std::filesystem;

// One measured program: its command line and, per round, one entry in each result vector, so index
// i of every vector belongs to round i.
struct Client {
  Client(std::string n, std::vector<std::string> a) : name(std::move(n)), argv(std::move(a)) {}
  std::string name;
  std::vector<std::string> argv;  // the download folder is appended or given as --dir
  std::vector<double> mbPerSecond, cpuPerGb, peakRssMiB, firstPayload, transferMbPerSecond;
};

// When the last run in the log saw its torrent seed, in steady seconds; -1 when it printed none.
double LastSeeded(const fs::path& log) {
  // Returns -1 when the log cannot be opened, since the loop then reads no line.
  std::ifstream in(log);
  double seeded = -1;
  for (std::string line; std::getline(in, line);) {
    // A "run " marker starts a new run, so a "seeded" line printed by an earlier client is
    // forgotten.
    if (line.rfind("run ", 0) == 0) seeded = -1;
    // sscanf leaves `seeded` unchanged on a line that does not match, so the last matching line
    // after the last marker wins.
    std::sscanf(line.c_str(), "seeded %lf", &seeded);
  }
  return seeded;
}

int RunBenchmark(std::uint64_t sizeMiB, int rounds, const fs::path& work) {
  // MiB to bytes: 64 gives 67108864.
  const std::uint64_t bytes = sizeMiB << 20;
  fs::create_directories(work);
  const fs::path downloads = work / "download";
  const fs::path log = work / "clients.log";
  // The path of this very program, so that the "ours" and "reference" children run this binary in
  // their own modes.
  const std::string self = fs::read_symlink("/proc/self/exe").string();

  std::printf("making a %llu MiB v1 torrent...\n", static_cast<unsigned long long>(sizeMiB));
  const LoopbackSwarm swarm(work, bytes, {}, "127.0.0.2");
  const std::string url = swarm.url();
  const fs::path torrentFile = swarm.torrentFile();

  std::vector<Client> clients = {
      {"ours", {self, "ours", url}},
      {"reference", {self, "reference", torrentFile.string()}},
      {"aria2c",
       {"aria2c", "--quiet=true", "--seed-time=0", "--enable-dht=false", "--enable-dht6=false", "--bt-enable-lpd=false",
        "--enable-peer-exchange=false", "--disable-ipv6=true", "--file-allocation=none", torrentFile.string()}},
  };
  // Returns the measurement and whether the download was complete; each run starts from an empty
  // download folder.
  const auto runOnce = [&](Client& client) {
    fs::remove_all(downloads);
    fs::create_directories(downloads);
    std::vector<std::string> argv = client.argv;
    // aria2c takes the folder as an option right after its program name; the other two take it as
    // their last argument, as main expects.
    if (client.name == "aria2c") argv.insert(argv.begin() + 1, "--dir=" + downloads.string());
    else argv.push_back(downloads.string());
    // Written before the child starts, so that LastSeeded sees only this run's lines after it.
    std::ofstream(log, std::ios::app) << "run " << client.name << "\n";
    // The first payload is the first moment the seeder's upload count rises above this reading,
    // seen from outside for every client alike.
    const std::int64_t sent = swarm.SeederUploaded();
    const Measured m = RunMeasured(argv, log, [&] { return swarm.SeederUploaded() > sent; });
    // Complete only when the process exited with 0 and its file equals the seeder's byte for byte.
    const bool complete = m.succeeded && SameContent(downloads / "bench/game.bin", swarm.seededFile());
    fs::remove_all(downloads);
    if (!complete) std::fprintf(stderr, "%s did not download the torrent (see %s)\n", client.name.c_str(), log.c_str());
    return std::make_pair(m, complete);
  };

  // The seeder checks each piece the first time it sends it; a warm-up run pays for that.
  runOnce(clients[1]);
  for (int round = 0; round < rounds; ++round) {
    for (Client& client : clients) {
      const auto [m, complete] = runOnce(client);
      // One failed download ends the benchmark with 1 and prints no table.
      if (!complete) return 1;
      // Decimal megabytes over the whole run: 64 MiB is 67.1 MB, which over 2 s gives 33.6 MB/s.
      client.mbPerSecond.push_back(static_cast<double>(bytes) / 1e6 / m.wallSeconds);
      // CPU-seconds per decimal gigabyte: 1.5 CPU-s for 67.1 MB gives 22.4.
      client.cpuPerGb.push_back(m.cpuSeconds / (static_cast<double>(bytes) / 1e9));
      client.peakRssMiB.push_back(static_cast<double>(m.peakRssKiB) / 1024.0);
      // Both are readings of the steady clock, so the difference is seconds from the start to the
      // first payload.
      const double firstPayload = m.firstPayload.wallSeconds - m.start.wallSeconds;
      // aria2c prints no "seeded" line, so its transfer is taken to end at its exit; the other two
      // printed the steady time at which they saw the torrent seed.
      const double seeded = client.name == "aria2c" ? m.start.wallSeconds + m.wallSeconds : LastSeeded(log);
      client.firstPayload.push_back(firstPayload);
      // The rate from the first payload to seeding, which leaves out the start-up.
      client.transferMbPerSecond.push_back(static_cast<double>(bytes) / 1e6 / (seeded - m.firstPayload.wallSeconds));
      std::printf("round %d  %-9s %8.1f MB/s  %6.2f CPU-s/GB  %7.1f MiB peak  first payload %5.2f s  then %7.1f MB/s\n",
                  round + 1, client.name.c_str(), client.mbPerSecond.back(), client.cpuPerGb.back(),
                  client.peakRssMiB.back(), client.firstPayload.back(), client.transferMbPerSecond.back());
      std::fflush(stdout);
    }
  }

  // The disk's best rate, timed once per round with writes of the same size.
  std::vector<double> ceiling;
  for (int round = 0; round < rounds; ++round)
    ceiling.push_back(static_cast<double>(bytes) / 1e6 / TimeSyncedWrite(work / "ceiling.bin", bytes));

  std::printf("\nmedians of %d runs, %llu MiB from one loopback seeder\n", rounds,
              static_cast<unsigned long long>(sizeMiB));
  std::printf("%-10s %8s %10s %15s %15s %18s\n", "client", "MB/s", "CPU-s/GB", "peak RSS MiB", "first payload s",
              "MB/s after that");
  // Medians kept by client name for the two ratio lines.
  std::map<std::string, double> speed, cpu;
  for (const Client& client : clients) {
    speed[client.name] = Median(client.mbPerSecond);
    cpu[client.name] = Median(client.cpuPerGb);
    std::printf("%-10s %8.1f %10.2f %15.1f %15.2f %18.1f\n", client.name.c_str(), speed[client.name], cpu[client.name],
                Median(client.peakRssMiB), Median(client.firstPayload), Median(client.transferMbPerSecond));
  }
  std::printf("(the first payload as the seeder sent it; aria2c's transfer runs to its exit)\n");
  std::printf("write ceiling (sequential write + fdatasync, same disk): %.1f MB/s\n", Median(ceiling));
  // A speed ratio above 1 means ours was faster; a CPU ratio above 1 means ours spent more CPU per
  // gigabyte.
  std::printf("ours / reference: speed %.3f, CPU %.3f\n", speed["ours"] / speed["reference"],
              cpu["ours"] / cpu["reference"]);
  std::printf("ours / aria2c:    speed %.3f, CPU %.3f\n", speed["ours"] / speed["aria2c"], cpu["ours"] / cpu["aria2c"]);
  return 0;
}

}  // namespace

// Picks the mode from the first argument, and each mode needs its exact argument count; anything
// else prints the usage and returns 2.
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "ours" && argc == 4) return DownloadWithOurDriver(argv[2], argv[3]);
  if (mode == "reference" && argc == 4) return DownloadWithDefaultSession(argv[2], argv[3]);
  if (mode == "run" && argc == 5) return RunBenchmark(std::stoull(argv[2]), std::stoi(argv[3]), argv[4]);
  std::fprintf(stderr, "usage: %s run <size MiB> <rounds> <work folder>\n", argv[0]);
  return 2;
}

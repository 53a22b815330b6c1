#pragma once

#include <functional>
#include <string>

// The two downloaders of the benchmarks that run on our libtorrent, each as a process of its own
// so that the kernel accounts its time and memory apart. Both return 0 once the torrent seeds,
// after printing "seeded <s>": when they saw it seed, on the steady clock that all processes share.

// What a caller may run inside a download, when given: once the torrent seeds, before the session
// goes.
struct DownloadHooks {
  std::function<void()> whileSeeding;
};

// The client's own driver: fetches the torrent file from `url` and downloads into `directory`.
int DownloadWithOurDriver(const std::string& url, const std::string& directory, const DownloadHooks& hooks = {});

// The reference: a session with libtorrent's defaults and the torrent file at `torrentFile`.
int DownloadWithDefaultSession(const std::string& torrentFile, const std::string& directory,
                               const DownloadHooks& hooks = {});

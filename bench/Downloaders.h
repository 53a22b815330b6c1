#pragma once

#include <functional>
#include <string>

// The two downloaders of the benchmark that run on our libtorrent, each as a process of its own
// so that the kernel accounts its time and memory apart. Both return 0 once the torrent seeds,
// after printing "phases <s> <s>": when the first payload arrived and when the torrent seeded.

// The client's own driver: fetches the torrent file from `url` and downloads into `directory`.
int DownloadWithOurDriver(const std::string& url, const std::string& directory);

// The reference: a session with libtorrent's defaults and the torrent file at `torrentFile`.
// `whileSeeding`, when given, runs once the torrent seeds, before the session goes.
int DownloadWithDefaultSession(const std::string& torrentFile, const std::string& directory,
                               const std::function<void()>& whileSeeding = {});

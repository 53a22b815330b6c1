#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "download/MyTorrentDownloader.h"

// What the tests read of the driver that the UI never needs.
class MyTorrentDownloaderInspector {
 public:
  static lt::session& Session(MyTorrentDownloader& driver) { return driver.session; }
  static lt::settings_pack Settings(MyTorrentDownloader& driver) {
    std::lock_guard<std::mutex> guard(driver.lock);
    return driver.settings;
  }
  // Back to the empty pack that the driver starts with, its storage given up too.
  static void ForgetSettings(MyTorrentDownloader& driver) {
    std::lock_guard<std::mutex> guard(driver.lock);
    driver.settings = lt::settings_pack();
  }
  static const std::vector<std::string>& FilePaths(const MyTorrentDownloader& driver) { return driver.filePaths; }
  static bool HoldsWorker(const MyTorrentDownloader& driver) { return driver.worker.joinable(); }
  static bool RunFlag(const MyTorrentDownloader& driver) { return driver.runFlag; }
  static bool Exists() { return MyTorrentDownloader::Exists(); }
};

#include "download/MyTorrentDownloader.h"
#include "download/TextConversion.h"
#include "platform/OpenWithDefaultApp.h"

namespace {

// Only the file's own path inside the torrent is searched: a save directory named like a program
// ("D:/tools.exe-files") must not make every file of the game look like one. UTF-8 never hides an
// ASCII byte inside another character, so searching the bytes finds what a search of the wide
// string finds.
bool IsProgramFile(const std::string& fullPath, const std::string& saveDirectory) {
  const std::string prefix = saveDirectory + '/';
  const std::size_t inTorrent = fullPath.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : 0;
  return fullPath.find(".exe", inTorrent) != std::string::npos;
}

}  // namespace

void MyTorrentDownloader::Install() {
  for (const std::string& path : filePaths) {
    std::u16string widePath;
    if (!Utf8ToWide(path, widePath)) continue;
    if (!IsProgramFile(path, savePath)) continue;
    platform::OpenWithDefaultApp(widePath);
  }
}

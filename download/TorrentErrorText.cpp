#include "download/TorrentErrorText.h"

#include "text/MyLanguageTable.h"

std::u16string TorrentErrorText(const std::u16string& detail, const std::u16string& code) {
  return MyLanguageTable::Instance().GetText(u"TEXT_ERROR_TORRENT") + u" (" + detail + u") #" + code;
}

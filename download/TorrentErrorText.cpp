/*
 * Joins error messages by plain concatenation, and TorrentErrorText fetches its lead from the
 * language table at each call, so the lead follows the current language.
 */
#include "download/TorrentErrorText.h"

#include "text/MyLanguageTable.h"

std::u16string CodedErrorText(const std::u16string& lead, const std::u16string& detail, const std::u16string& code) {
  return lead + u" (" + detail + u") #" + code;
}

std::u16string TorrentErrorText(const std::u16string& detail, const std::u16string& code) {
  return CodedErrorText(MyLanguageTable::Instance().GetText(u"TEXT_ERROR_TORRENT"), detail, code);
}

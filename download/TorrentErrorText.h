#pragma once

#include <string>

// The form of every error message of the download: the lead, " (", the detail, ") #" and the code
// that tells the failures apart.
std::u16string CodedErrorText(const std::u16string& lead, const std::u16string& detail, const std::u16string& code);

// The message of a torrent-file failure: the table's "TEXT_ERROR_TORRENT" leads, the detail is an
// address or the decoder's message.
std::u16string TorrentErrorText(const std::u16string& detail, const std::u16string& code);

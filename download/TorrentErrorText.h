#pragma once

#include <string>

// The message of a torrent-file failure: the table's "TEXT_ERROR_TORRENT", then " (", the detail
// (an address or the decoder's message), ") #" and the code that tells the failures apart.
std::u16string TorrentErrorText(const std::u16string& detail, const std::u16string& code);

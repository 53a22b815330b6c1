/*
 * Wraps each deprecated libtorrent call in a function compiled with deprecation warnings switched
 * off, so callers can use them without warnings.
 */
#include "download/DeprecatedLibtorrent.h"

#include <libtorrent/settings_pack.hpp>

namespace deprecated_lt {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void StartDht(lt::session_handle& session) { session.start_dht(); }

std::string FilePath(const lt::file_storage& files, int index) { return files.at(index).path; }

int LazyBitfieldsSetting() { return lt::settings_pack::lazy_bitfields; }

#pragma GCC diagnostic pop

}  // namespace deprecated_lt

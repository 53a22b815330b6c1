#pragma once

#include <libtorrent/file_storage.hpp>
#include <libtorrent/session_handle.hpp>

#include <string>

// The deprecated parts of libtorrent's interface that the client uses, in one place, so that their
// deprecation warnings are silenced here and nowhere else.
namespace deprecated_lt {

// session_handle::start_dht.
void StartDht(lt::session_handle& session);

// The path of file `index` inside the torrent, through file_storage::at.
std::string FilePath(const lt::file_storage& files, int index);

// The settings pack's lazy_bitfields, which libtorrent 2.0 ignores; the client writes it all the same.
int LazyBitfieldsSetting();

}  // namespace deprecated_lt

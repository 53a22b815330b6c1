#pragma once

#include <libtorrent/bdecode.hpp>

#include <string>

// Decodes a fetched torrent file with the client's limits: nesting up to 1024 deep, at most 1024
// tokens. The node refers into `buffer`, which must outlive it.
lt::bdecode_node DecodeTorrentBody(const std::string& buffer, lt::error_code& error);

// True when `url` can be fetched and its body decodes as bencoded data of any kind.
bool CheckTorrentUrl(const std::u16string& url);

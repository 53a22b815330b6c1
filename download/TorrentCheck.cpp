/*
 * Decodes fetched torrent bodies under fixed nesting and token limits, and checks that an address
 * serves bencoded data that decodes.
 */
#include "download/TorrentCheck.h"

#include "download/HttpGet.h"

namespace {
constexpr int kDepthLimit = 1024;
constexpr int kTokenLimit = 1024;
}  // namespace

lt::bdecode_node DecodeTorrentBody(const std::string& buffer, lt::error_code& error) {
  return lt::bdecode(lt::span<char const>(buffer.data(), static_cast<std::ptrdiff_t>(buffer.size())), error, nullptr,
                     kDepthLimit, kTokenLimit);
}

bool CheckTorrentUrl(const std::u16string& url) {
  std::string body;
  if (HttpGet(url, body) < 0) return false;
  lt::error_code error;
  // Only the error is kept; the returned node is discarded.
  DecodeTorrentBody(body, error);
  return !error;
}

/*
 * Rewrites an address in three passes: decode each valid %XX escape, then turn backslashes into
 * slashes and resolve dot segments in the path alone, then re-escape each part. The query and
 * fragment are split off before the dot segments are resolved, so a ../ in them stays as it is.
 */
#include "platform/UrlCanonicalize.h"

#include <algorithm>
#include <vector>

#include "platform/Utf.h"

namespace platform {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& in) {
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    // An escape needs two hex digits after the percent sign; a stray '%' or a trailing '%4' is
    // copied as is and later re-escaped, with the '%' becoming %25.
    if (in[i] == '%' && i + 2 < in.size() && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
      i += 2;
    } else {
      out += in[i];
    }
  }
  return out;
}

bool NeedsEscape(unsigned char c) {
  // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so each byte is escaped on its
  // own.
  if (c <= 0x20 || c >= 0x7F) return true;
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
    case '%':
      return true;
    default:
      return false;
  }
}

std::string PercentEncode(const std::string& in) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : in) {
    if (NeedsEscape(c)) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string RemoveDotSegments(const std::string& path) {
  std::vector<std::string> segments;
  // Starting at 1 skips the leading slash; a trailing slash yields a final empty segment, which is
  // kept, so /a/b/ stays /a/b/.
  size_t start = 1;  // path begins with '/'
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    const bool last = end == path.size();
    // Example: /a/b/../c gives segments a and c, so /a/c. A final .. or . leaves an empty segment,
    // so /a/b/.. becomes /a/.
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
      if (last) segments.emplace_back();
    } else if (segment == ".") {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& s : segments) out += "/" + s;
  return out.empty() ? "/" : out;
}

}  // namespace

std::u16string CanonicalUrl(const std::u16string& url) {
  std::string text = PercentDecode(Utf16ToUtf8(url));
  std::replace(text.begin(), text.end(), '\\', '/');

  const size_t scheme = text.find("://");
  // Without :// the text is only re-escaped; no dot segments are resolved.
  if (scheme == std::string::npos) return Utf8ToUtf16(PercentEncode(text));
  const size_t pathStart = text.find_first_of("/?#", scheme + 3);
  std::string authority = text.substr(0, pathStart);
  std::string rest = pathStart == std::string::npos ? "/" : text.substr(pathStart);
  if (rest[0] != '/') rest = "/" + rest;

  const size_t pathEnd = rest.find_first_of("?#");
  const std::string path = RemoveDotSegments(rest.substr(0, pathEnd));
  const std::string tail = pathEnd == std::string::npos ? "" : rest.substr(pathEnd);
  return Utf8ToUtf16(PercentEncode(authority) + PercentEncode(path) + PercentEncode(tail));
}

bool CanonicalizeUrl(const char16_t* url, char16_t* buffer, std::uint32_t* length) {
  // `url` must end in a zero terminator, since the string is built from the bare pointer.
  const std::u16string canonical = CanonicalUrl(url);
  if (canonical.size() + 1 > *length) {
    *length = static_cast<std::uint32_t>(canonical.size() + 1);
    return false;
  }
  std::copy(canonical.begin(), canonical.end(), buffer);
  buffer[canonical.size()] = u'\0';
  *length = static_cast<std::uint32_t>(canonical.size());
  return true;
}

}  // namespace platform

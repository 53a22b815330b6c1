/*
 * Converts between UTF-16 and UTF-8 without ever failing. Each converter reads one code point at a
 * time into a char32_t and passes it to the encoder for the other form. An unpaired surrogate, or
 * any ill-formed UTF-8, becomes U+FFFD. Each output reserves the input's length up front; that is
 * exact for ASCII and only a starting size otherwise.
 */
#include "platform/Utf.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The caller must pass a scalar value no higher than U+10FFFF. For example, U+20AC falls in the
// three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// For example, U+1F600 minus 0x10000 is 0xF600, which splits into the pair D83D DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
  }
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // This reverses the split: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Decodes with "maximal subpart" replacement: a lead byte and as many continuation bytes as can
// still form a valid sequence become one U+FFFD; a byte that cannot start a sequence becomes one.
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char lead = p[i];
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t cp = 0;
    // Lead E0 and F0 raise the lower bound, and ED and F4 lower the upper bound, so only the first
    // continuation byte needs checking for these limits.
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      // This covers the bytes 80 to C1 and F5 to FF.
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool valid = true;
    for (int k = 1; k < length; ++k, ++j) {
      const unsigned char lo = (k == 1) ? low : 0x80;
      const unsigned char hi = (k == 1) ? high : 0xBF;
      // The failing byte is not consumed, so it is read again as a new lead. For example, E2 82 41
      // gives one U+FFFD and then 'A'.
      if (j >= n || p[j] < lo || p[j] > hi || !IsContinuation(p[j])) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (p[j] & 0x3F);
    }
    if (valid) {
      AppendUtf16(out, cp);
    } else {
      out += static_cast<char16_t>(kReplacement);
    }
    i = j;
  }
  return out;
}

}  // namespace platform

/*
 * Wraps the platform UTF conversions, turning an allocation failure into a false result.
 */
#include "download/TextConversion.h"

#include <new>

#include "platform/Utf.h"

namespace {

template <typename Char>
std::basic_string_view<Char> UpToNul(const std::basic_string<Char>& s) {
  // Building the view from c_str stops at the first NUL, so anything after an embedded NUL is
  // dropped.
  return std::basic_string_view<Char>(s.c_str());
}

}  // namespace

bool WideToUtf8(const std::u16string& wide, std::string& out) try {
  out = platform::Utf16ToUtf8(UpToNul(wide));
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

bool Utf8ToWide(const std::string& utf8, std::u16string& out) try {
  out = platform::Utf8ToUtf16(UpToNul(utf8));
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

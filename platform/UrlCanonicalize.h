#pragma once

#include <cstdint>
#include <string>

// Canonical form of an address: %XX escapes decoded first, "." and ".." path segments resolved,
// backslashes turned into slashes, then blanks, control characters, characters unsafe in an
// address, percent signs and non-ASCII characters (as UTF-8) escaped as %XX.
namespace platform {

std::u16string CanonicalUrl(const std::u16string& url);

// The buffer contract of the system call that this stands in for. On entry *length is the size of
// `buffer` in characters. On success the buffer holds the canonical form with its terminator and
// *length its length without the terminator. If the buffer is too small the call fails and
// *length is set to the size needed, terminator included.
bool CanonicalizeUrl(const char16_t* url, char16_t* buffer, std::uint32_t* length);

}  // namespace platform

#pragma once

#include <string>

// Conversions between the UI's UTF-16 strings and the UTF-8 that libcurl and libtorrent take.
// Both read their input up to its first NUL, put U+FFFD in place of ill-formed input, and leave
// `out` as it was when they fail.
bool WideToUtf8(const std::u16string& wide, std::string& out);
bool Utf8ToWide(const std::string& utf8, std::u16string& out);

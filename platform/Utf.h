#pragma once

#include <string>
#include <string_view>

// UTF-16 <-> UTF-8 conversion as the system's converters do it without strict flags: every
// ill-formed sequence becomes U+FFFD and nothing fails for bad input.
namespace platform {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

}  // namespace platform

#pragma once

#include <optional>
#include <string>

// The rate limit that one limit box and its KB/s field of the settings window give: none unless
// the box is ticked and the field holds text; otherwise the number the text begins with (read as
// the C runtime's _wtoi reads it) times 1024 bytes per second, kept within the signed 32-bit range.
std::optional<int> RateLimitFromField(bool ticked, const std::u16string& text);

// _wtoi: leading white space, an optional sign, the digits that follow; 0 when there are none.
// Saturates at the limits of int.
int LeadingInteger(const std::u16string& text);

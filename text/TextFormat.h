#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

// Fills a text of the table: each "%s" takes the next argument (none left: nothing), "%%" is one
// percent sign, and anything else stands as it is. Table texts never reach a real printf.
std::u16string FormatText(std::u16string_view format, std::initializer_list<std::u16string_view> args);

}  // namespace text

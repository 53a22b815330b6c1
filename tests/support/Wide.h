#pragma once

#include <string>

namespace testing_support {

// The wide form of an ASCII text, such as a path or an address that a fixture made.
inline std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace testing_support

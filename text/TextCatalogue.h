#pragma once

#include <map>
#include <string>

namespace text {

// Key "ENG_TEXT_ERROR" and the like to the text; 34 ids times four languages.
using TextCatalogue = std::map<std::u16string, std::u16string>;

// The catalogue, built at the first call (once, also when threads race) and only read afterwards.
// A build that runs out of memory throws to its caller and is tried again by the next call.
const TextCatalogue& Catalogue();

}  // namespace text

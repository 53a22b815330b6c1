#pragma once

#include <string>

#include "text/MyLanguageTable.h"

namespace testing_support {

// Picks a language in the text table for as long as the object lives; afterwards the table
// follows the user's language again, as it does at start.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(const std::u16string& code) { Pick(code); }
  // Picks none yet: for a test whose windows or later steps pick one.
  ScopedLanguage() = default;
  ~ScopedLanguage() { MyLanguageTable::Instance().SetLanguage(u""); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  void Pick(const std::u16string& code) { MyLanguageTable::Instance().SetLanguage(code); }
};

}  // namespace testing_support

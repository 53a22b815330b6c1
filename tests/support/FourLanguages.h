#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/UserLanguage.h"

namespace testing_support {

// A user's language and the code of the text table's language that it picks.
struct Language {
  platform::LangId langId;
  const char16_t* code;
};

// One user's language for each of the table's four languages.
inline const Language kLanguages[] = {{0x0804, u"CHS"}, {0x0404, u"CHT"}, {0x0409, u"ENG"}, {0x0411, u"JPN"}};

inline std::string CodeOf(const Language& language) { return std::string(language.code, language.code + 3); }

// The code names the case, in ctest's list too.
inline void PrintTo(const Language& language, std::ostream* os) { *os << CodeOf(language); }

inline std::string LanguageCaseName(const testing::TestParamInfo<Language>& tested) { return CodeOf(tested.param); }

}  // namespace testing_support

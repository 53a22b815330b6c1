/*
 * Turns a POSIX locale name into a LangId, built as the sub-language shifted left 10 bits OR'ed
 * with the primary number. It reads the user's choice from the environment unless a test hook
 * answers. C, POSIX and unknown languages all fall back to English with sub-language 1.
 */
#include "platform/UserLanguage.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Hook.h"

namespace platform {
namespace {

Hook<LangId()>& TestHook() {
  static Hook<LangId()> hook;
  return hook;
}

constexpr LangId MakeLangId(unsigned primary, unsigned sub) { return static_cast<LangId>((sub << 10) | primary); }

struct Primary {
  const char* language;
  unsigned id;
};

// The primary-language numbers of the common languages; sub-language 1 is each one's default.
constexpr Primary kPrimaries[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08},
    {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10},
    {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18},
    {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"uk", 0x22}, {"vi", 0x2A},
};

struct Chinese {
  const char* territory;
  unsigned sub;
};

constexpr Chinese kChinese[] = {{"TW", 1}, {"CN", 2}, {"HK", 3}, {"SG", 4}, {"MO", 5}};

constexpr LangId kEnglishUs = MakeLangId(0x09, 1);

}  // namespace

LangId LangIdFromLocaleName(const char* name) {
  std::string locale(name);
  // Codeset, modifier and everything after the first ':' are dropped. So 'de_AT.UTF-8@euro' gives
  // language de and territory AT, and only the first entry of a colon list counts.
  locale = locale.substr(0, locale.find_first_of(".@:"));
  const size_t split = locale.find_first_of("_-");
  const std::string language = locale.substr(0, split);
  const std::string territory = split == std::string::npos ? "" : locale.substr(split + 1);

  // For Chinese the territory picks the sub-language: zh_HK gives (3 << 10) | 0x04 = 0xC04. Hant
  // gives 1, and a missing or unknown territory gives 2.
  if (language == "zh") {
    for (const Chinese& c : kChinese)
      if (territory == c.territory) return MakeLangId(0x04, c.sub);
    if (territory == "Hant") return MakeLangId(0x04, 1);
    return MakeLangId(0x04, 2);
  }
  // Only en_GB gets sub-language 2, (2 << 10) | 0x09 = 0x809; every other English locale stays at
  // 1.
  if (language == "en" && territory == "GB") return MakeLangId(0x09, 2);
  for (const Primary& p : kPrimaries)
    if (language == p.language) return MakeLangId(p.id, 1);
  return kEnglishUs;  // C, POSIX and languages outside the table
}

LangId UserDefaultUILanguage() {
  if (const auto hook = TestHook().Get()) return hook();
  // The first of these variables that is set and non-empty decides, even when its language is
  // outside the table.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return LangIdFromLocaleName(value);
  }
  return kEnglishUs;
}

void SetUserLanguageHook(std::function<LangId()> hook) { TestHook().Set(std::move(hook)); }

}  // namespace platform

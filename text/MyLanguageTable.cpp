/*
 * Turns a text id into the text of the language in force by prefixing it with a language code and
 * looking the key up in the shared catalogue.
 */
#include "text/MyLanguageTable.h"

#include "platform/UserLanguage.h"
#include "text/TextCatalogue.h"

namespace {

constexpr unsigned kLangChinese = 0x04;
constexpr unsigned kLangJapanese = 0x11;
constexpr unsigned kSublangChineseSimplified = 2;

std::u16string PrefixOfUserLanguage() {
  const unsigned langId = platform::UserDefaultUILanguage();
  // The low ten bits are the primary language and the rest the sublanguage; Chinese with sub 2
  // gives "CHS_", any other Chinese "CHT_".
  const unsigned primary = langId & 0x3FF;
  const unsigned sub = langId >> 10;
  if (primary == kLangChinese) return sub == kSublangChineseSimplified ? u"CHS_" : u"CHT_";
  if (primary == kLangJapanese) return u"JPN_";
  return u"ENG_";
}

}  // namespace

MyLanguageTable& MyLanguageTable::Instance() {
  static MyLanguageTable table;
  return table;
}

std::u16string MyLanguageTable::Prefix() {
  std::u16string code;
  {
    std::lock_guard<std::mutex> guard(lock_);
    code = code_;
  }
  // The system is asked outside the lock and at every lookup, so a change of it shows at once.
  return code.empty() ? PrefixOfUserLanguage() : code + u"_";
}

std::u16string MyLanguageTable::GetText(const std::u16string& id) {
  const text::TextCatalogue& catalogue = text::Catalogue();
  // Code "JPN" and id "TEXT_ERROR" look up "JPN_TEXT_ERROR"; a code outside the catalogue's four
  // misses every key and yields empty.
  const auto found = catalogue.find(Prefix() + id);
  return found == catalogue.end() ? std::u16string() : found->second;
}

void MyLanguageTable::SetLanguage(const std::u16string& code) {
  std::lock_guard<std::mutex> guard(lock_);
  code_ = code;
}

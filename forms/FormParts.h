#pragma once

#include <string>

#include "kit/GlobalManager.h"
#include "kit/Window.h"
#include "text/MyLanguageTable.h"

// What both windows do alike: the same icon, texts of the current language, and controls found
// by layout name and kind.
namespace forms {

// The executable's icon, which both windows show.
constexpr int kIconId = 101;

inline std::u16string Text(const std::u16string& id) { return MyLanguageTable::Instance().GetText(id); }

// Tells the kit the language of the texts, so that it draws Chinese and Japanese characters in
// that language's glyph forms.
inline void TellKitTheTextLanguage() {
  static const struct {
    const char16_t* code;
    const char* locale;
  } kLocales[] = {{u"CHS", "zh_CN"}, {u"CHT", "zh_TW"}, {u"ENG", "en_US"}, {u"JPN", "ja_JP"}};
  const std::u16string code = Text(u"LANGUAGE_NAME");
  for (const auto& language : kLocales) {
    if (code == language.code) ui::GlobalManager::SetTextLanguage(language.locale);
  }
}

// The control of that name, when it is of kind T; null otherwise.
template <typename T>
T* Find(const ui::Window& window, const std::u16string& name) {
  return dynamic_cast<T*>(window.FindControl(name));
}

}  // namespace forms

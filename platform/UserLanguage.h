#pragma once

#include <cstdint>
#include <functional>

// The user's default user-interface language as a Windows-style LANGID (primary language in the
// low 10 bits, sub-language above), derived from the locale variables.
namespace platform {

using LangId = std::uint16_t;

LangId UserDefaultUILanguage();

// Tests replace the operating system's answer; an empty function restores it.
void SetUserLanguageHook(std::function<LangId()> hook);

// The LANGID of one locale name such as "zh_TW.UTF-8", "ja" or "C".
LangId LangIdFromLocaleName(const char* name);

}  // namespace platform

#pragma once

#include <mutex>
#include <string>

// The client's one table of user-visible texts in English, Simplified Chinese, Traditional Chinese
// and Japanese. Until a language is picked the texts follow the user's interface language.
class MyLanguageTable {
 public:
  static MyLanguageTable& Instance();

  // The text of `id` in the language in force; empty when the table has no such text.
  std::u16string GetText(const std::u16string& id);

  // "ENG", "CHS", "CHT" or "JPN"; it lasts until the client exits.
  void SetLanguage(const std::u16string& code);

  MyLanguageTable(const MyLanguageTable&) = delete;
  MyLanguageTable& operator=(const MyLanguageTable&) = delete;

 private:
  MyLanguageTable() = default;

  std::u16string Prefix();

  std::u16string code_;
  std::mutex lock_;  // guards code_
};

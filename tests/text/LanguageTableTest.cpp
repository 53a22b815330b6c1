/*
 * Tests the language table and the text catalogue behind it. The fixture clears the picked
 * language before and after each test, and each test installs its own system language hook.
 * Lookups by id resolve through the system language unless a code is picked explicitly. Unknown
 * ids or codes give empty text. Further tests check the catalogue's shape and lookups from two
 * threads, and how locale names and environment variables map to language ids.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/UserLanguage.h"
#include "tests/support/ScopedEnvironment.h"
#include "text/MyLanguageTable.h"
#include "text/TextCatalogue.h"

namespace {

// Each test starts from "no language picked" with the system language it names.
class LanguageTable : public testing::Test {
 protected:
  // An empty code picks no language, so the system language hook decides.
  void SetUp() override { MyLanguageTable::Instance().SetLanguage(u""); }
  void TearDown() override {
    MyLanguageTable::Instance().SetLanguage(u"");
    // Removing the hook keeps one test's system language from reaching the next test.
    platform::SetUserLanguageHook(nullptr);
  }
  static void SystemLanguage(platform::LangId id) {
    // The lambda holds its own copy of id, so the hook still works after this call returns.
    platform::SetUserLanguageHook([id] { return id; });
  }
  static std::u16string Text(const std::u16string& id) { return MyLanguageTable::Instance().GetText(id); }
};

struct SystemCase {
  platform::LangId langId;
  const char16_t* code;
  const char16_t* start;
};

TEST_F(LanguageTable, SystemLanguageSelectsThePrefix) {
  // Each row pairs a system id with the expected code and start text. As the rows show, every
  // Chinese id except 0x0804 gives CHT. Ids outside the Chinese and Japanese ones, such as 0x0407
  // and 0x0000, give ENG.
  const SystemCase cases[] = {
      {0x0804, u"CHS", u"开始下载"}, {0x0404, u"CHT", u"開始下載"}, {0x0C04, u"CHT", u"開始下載"},
      {0x1004, u"CHT", u"開始下載"}, {0x1404, u"CHT", u"開始下載"}, {0x0004, u"CHT", u"開始下載"},
      {0x0411, u"JPN", u"開始"},     {0x0409, u"ENG", u"Start"},    {0x0407, u"ENG", u"Start"},
      {0x0000, u"ENG", u"Start"},
  };
  for (const SystemCase& c : cases) {
    // Tags any failure inside the loop with the language id of that row.
    SCOPED_TRACE(c.langId);
    SystemLanguage(c.langId);
    EXPECT_EQ(Text(u"TEXT_BUTTON_CONTROLLER_START"), c.start);
    EXPECT_EQ(Text(u"LANGUAGE_NAME"), c.code);
  }
  // After the loop the hook is set back to 0x0804 to check one more id in CHS.
  SystemLanguage(0x0804);
  EXPECT_EQ(Text(u"TEXT_ERROR"), u"错误提示");
}

TEST_F(LanguageTable, PickedLanguageOverridesTheSystemAndCanChange) {
  SystemLanguage(0x0804);
  // The picked code overrides the CHS system language; a second pick replaces the first.
  MyLanguageTable::Instance().SetLanguage(u"JPN");
  EXPECT_EQ(Text(u"LANGUAGE_NAME"), u"JPN");
  EXPECT_EQ(Text(u"TEXT_ERROR"), u"エラーメッセージ");
  MyLanguageTable::Instance().SetLanguage(u"ENG");
  EXPECT_EQ(Text(u"LANGUAGE_NAME"), u"ENG");
  EXPECT_EQ(Text(u"TEXT_ERROR"), u"Error prompt");
}

TEST_F(LanguageTable, TextsAreStoredExactly) {
  // The title text is identical in all four languages.
  for (const char16_t* code : {u"ENG", u"CHS", u"CHT", u"JPN"}) {
    MyLanguageTable::Instance().SetLanguage(code);
    EXPECT_EQ(Text(u"TEXT_TITLEBAR"), u"Quillmoor");
  }
  MyLanguageTable::Instance().SetLanguage(u"ENG");
  EXPECT_EQ(Text(u"TEXT_BITTORRENT_STATE"), u"Current Status: ");
  EXPECT_EQ(Text(u"TEXT_BITTORRENT_RATE"), u"Upload: %s Download: %s");
  MyLanguageTable::Instance().SetLanguage(u"CHS");
  EXPECT_EQ(Text(u"TEXT_ERROR_TORRENT"), u"获取种子文件失败\uFF0C无法下载文件\uFF0C请联系管理员解决问题");
  EXPECT_EQ(Text(u"NEED_ACCEPT_CONTRACT"), u"您需要阅读并接受\u300A最终用户协议\u300B和\u300A用户隐私数据协议\u300B");
  EXPECT_EQ(Text(u"TEXT_DOWNLOAD_DIRECTORY"), u"文件保存目录:");
  MyLanguageTable::Instance().SetLanguage(u"JPN");
  EXPECT_EQ(Text(u"TEXT_ACCEPTER"), u"を読み\u3001同意する");
  EXPECT_EQ(Text(u"TEXT_BITTORRENT_RATE"), u"アップロード速度 : %s ダウンロード速度: %s");
}

TEST_F(LanguageTable, CatalogueHoldsEveryIdInEveryLanguageAndNothingElse) {
  const text::TextCatalogue& catalogue = text::Catalogue();
  // There are 136 entries, one per prefix for each id, so 34 ids in each of the four languages.
  ASSERT_EQ(catalogue.size(), 136u);
  size_t placeholders = 0;
  for (const auto& [key, value] : catalogue) {
    for (const char16_t* prefix : {u"ENG_", u"CHS_", u"CHT_", u"JPN_"}) {
      // substr(4) strips the four-character prefix. Every id found under one prefix must exist
      // under all four, so a single missing translation fails here.
      if (key.rfind(prefix, 0) == 0) {
        const std::u16string id = key.substr(4);
        for (const char16_t* other : {u"ENG_", u"CHS_", u"CHT_", u"JPN_"}) EXPECT_EQ(catalogue.count(other + id), 1u);
      }
    }
    EXPECT_FALSE(value.empty());
    // Only TEXT_BITTORRENT_RATE may contain a "%" placeholder; across four languages that makes
    // exactly four counted keys.
    if (value.find(u'%') != std::u16string::npos) {
      ++placeholders;
      EXPECT_EQ(key.substr(4), u"TEXT_BITTORRENT_RATE");
    }
  }
  EXPECT_EQ(placeholders, 4u);
}

TEST_F(LanguageTable, AddressesChangeOnlyTheirPathWithTheLanguage) {
  const char16_t* paths[][2] = {
      {u"ENG", u"/en.torrent"}, {u"CHS", u"/cn.torrent"}, {u"CHT", u"/hk.torrent"}, {u"JPN", u"/jp.torrent"}};
  for (auto& [code, path] : paths) {
    MyLanguageTable::Instance().SetLanguage(code);
    // The host stays the same in every language; only the path after it changes.
    EXPECT_EQ(Text(u"TEXT_TORRENT_URL_FIRST"), std::u16string(u"https://127.0.0.1") + path);
    EXPECT_EQ(Text(u"TEXT_TORRENT_URL_SECOND"), std::u16string(u"https://127.0.0.2") + path);
    EXPECT_EQ(Text(u"URL_ENDUSER_PROTOCOL"), u"https://127.0.0.3/tz-463557-1-1.html");
    EXPECT_EQ(Text(u"URL_PRIVACYPROTOCOL"), u"https://127.0.0.4/Privacy.html");
  }
}

TEST_F(LanguageTable, UnknownLookupsGiveEmptyTextAndLeaveTheCatalogue) {
  SystemLanguage(0x0409);
  // Lookups are case-sensitive, so "text_error" does not find TEXT_ERROR. An empty id also gives
  // empty text.
  for (const char16_t* id : {u"NO_SUCH_TEXT", u"text_error", u""}) EXPECT_EQ(Text(id), u"");
  // An unknown picked code gives empty text rather than falling back to the ENG system language.
  MyLanguageTable::Instance().SetLanguage(u"FRA");
  EXPECT_EQ(Text(u"TEXT_ERROR"), u"");
  EXPECT_EQ(Text(u"LANGUAGE_NAME"), u"");
  // Failed lookups must leave the catalogue at its original size.
  EXPECT_EQ(text::Catalogue().size(), 136u);
}

TEST_F(LanguageTable, ConcurrentLookupsBothGetTheirTexts) {
  MyLanguageTable::Instance().SetLanguage(u"ENG");
  std::u16string first, second;
  std::thread a([&] { first = Text(u"TEXT_ERROR"); });
  std::thread b([&] { second = Text(u"TEXT_STATE_READY"); });
  a.join();
  b.join();
  EXPECT_EQ(first, u"Error prompt");
  EXPECT_EQ(second, u"Ready to go");
  // Repeated calls return the same catalogue object.
  EXPECT_EQ(&text::Catalogue(), &text::Catalogue());
}

struct LocaleCase {
  const char* name;
  platform::LangId langId;
};

TEST(UserLanguage, LocaleNamesMapToLangIds) {
  const LocaleCase cases[] = {
      {"zh_CN.UTF-8", 0x0804}, {"zh_SG", 0x1004},   {"zh_TW.UTF-8", 0x0404}, {"zh_HK", 0x0C04},      {"zh_MO", 0x1404},
      {"ja_JP.UTF-8", 0x0411}, {"ja", 0x0411},      {"en_US.UTF-8", 0x0409}, {"de_DE@euro", 0x0407}, {"C", 0x0409},
      {"POSIX", 0x0409},       {"C.UTF-8", 0x0409}, {"zh_TW:en", 0x0404},
  };
  // As the rows show, encoding suffixes, "@euro" and anything after ":" are ignored. "C" and
  // "POSIX" map to the same id as en_US.
  for (const LocaleCase& c : cases) EXPECT_EQ(platform::LangIdFromLocaleName(c.name), c.langId) << c.name;
}

TEST(UserLanguage, FirstSetLocaleVariableWins) {
  using testing_support::ScopedEnvironment;
  const ScopedEnvironment language("LANGUAGE", "");  // set but empty: as if not set
  const ScopedEnvironment messages("LC_MESSAGES", std::nullopt);
  const ScopedEnvironment lang("LANG", "zh_CN.UTF-8");
  {
    // Set LC_ALL wins over LANG.
    const ScopedEnvironment all("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(platform::UserDefaultUILanguage(), 0x0411);
  }
  // With LC_ALL unset, the empty LANGUAGE ignored and LC_MESSAGES unset, LANG decides.
  const ScopedEnvironment noAll("LC_ALL", std::nullopt);
  EXPECT_EQ(platform::UserDefaultUILanguage(), 0x0804);
}

}  // namespace

/*
 * Checks both directions of conversion between UTF-16 and UTF-8: empty input, input cut at a NUL,
 * ill-formed input turned into U+FFFD rather than a failure, and a round trip over every text of
 * the catalogue.
 */
#include <gtest/gtest.h>

#include "download/TextConversion.h"
#include "text/TextCatalogue.h"

namespace {

// The output argument is replaced, not appended to, so its old contents must vanish even when
// nothing is converted.
TEST(TextConversion, EmptyInputGivesEmptyOutput) {
  std::string utf8 = "old";
  EXPECT_TRUE(WideToUtf8(u"", utf8));
  EXPECT_EQ(utf8, "");
  std::u16string wide = u"old";
  EXPECT_TRUE(Utf8ToWide("", wide));
  EXPECT_EQ(wide, u"");
}

// The strings are built with explicit lengths to keep the embedded NUL; conversion stops there and
// still reports success.
TEST(TextConversion, InputEndsAtItsFirstNul) {
  std::string utf8;
  EXPECT_TRUE(WideToUtf8(std::u16string(u"ab\0cd", 5), utf8));
  EXPECT_EQ(utf8, "ab");
  std::u16string wide;
  EXPECT_TRUE(Utf8ToWide(std::string("ab\0cd", 5), wide));
  EXPECT_EQ(wide, u"ab");
}

TEST(TextConversion, IllFormedInputBecomesReplacementCharacters) {
  struct WideCase {
    std::u16string in;
    std::string out;
  };
  // An unpaired surrogate, whether a lone high one or a low one between letters, becomes one
  // replacement character; a proper pair becomes one four-byte sequence.
  const WideCase wideCases[] = {
      {std::u16string(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
      {std::u16string(u"a") + char16_t(0xDC00) + u"b",
       "a\xEF\xBF\xBD"
       "b"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  for (const WideCase& c : wideCases) {
    std::string out;
    EXPECT_TRUE(WideToUtf8(c.in, out));
    EXPECT_EQ(out, c.out);
  }

  struct Utf8Case {
    std::string in;
    std::u16string out;
  };
  // Each byte of an overlong or surrogate form is replaced on its own, but a truncated lead and
  // its continuation give only one replacement.
  const Utf8Case utf8Cases[] = {
      {"\xFF", u"\uFFFD"},  // cannot begin a sequence
      {"a\x80"
       "b",
       u"a\uFFFD"
       "b"},                                    // stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
      {"\xE4\xB8", u"\uFFFD"},                  // truncated sequence
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xE4\xB8\xAD", u"\u4E2D"},
  };
  for (const Utf8Case& c : utf8Cases) {
    std::u16string out;
    EXPECT_TRUE(Utf8ToWide(c.in, out));
    EXPECT_EQ(out, c.out);
  }
}

TEST(TextConversion, EveryTextOfTheTableSurvivesARoundTrip) {
  for (const auto& [key, value] : text::Catalogue()) {
    std::string utf8;
    std::u16string back;
    ASSERT_TRUE(WideToUtf8(value, utf8));
    ASSERT_TRUE(Utf8ToWide(utf8, back));
    EXPECT_EQ(back, value) << std::string(key.begin(), key.end());
  }
}

}  // namespace

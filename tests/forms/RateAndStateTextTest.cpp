/*
 * Pins the text helpers behind the main window's status line: rate formatting, the percent suffix
 * and state names. FormatRate keeps a unit up to and including 1024 of it and switches only above
 * that. For example, 1024 stays "1024.00/s", while 1025 becomes "1.00kB/s" (1025/1024 rounded to
 * two places). StateToText takes its texts from the current language.
 */
#include <gtest/gtest.h>

#include "forms/RateAndStateText.h"
#include "tests/support/ScopedLanguage.h"

namespace {

TEST(FormatRate, UnitsSwitchOnlyAboveEachThreshold) {
  const std::pair<double, std::u16string> cases[] = {
      {0, u"0.00/s"},
      {500, u"500.00/s"},
      {1024, u"1024.00/s"},
      {1025, u"1.00kB/s"},
      {1536, u"1.50kB/s"},
      {1048576, u"1024.00kB/s"},
      {1048577, u"1.00M/s"},
      {1073741824, u"1024.00M/s"},
      {1073741825, u"1.00G/s"},
      {1610612736, u"1.50G/s"},
      {1099511627776.0, u"1024.00G/s"},
  };
  // 1099511627776 is 1024 to the fourth power and stays "1024.00G/s", since no unit lies above G.
  for (const auto& [rate, text] : cases) EXPECT_EQ(FormatRate(rate), text) << rate;
}

TEST(FormatPercent, WholePercentsInTheLabelsForm) {
  const std::pair<double, std::u16string> cases[] = {{0, u" (0%)"}, {37, u" (37%)"}, {100, u" (100%)"}};
  for (const auto& [percent, text] : cases) EXPECT_EQ(FormatPercent(percent), text) << percent;
}

TEST(StateToText, EveryStateHasItsText) {
  const testing_support::ScopedLanguage english(u"ENG");
  // States 0 to 7 each have a text, and 0 and 1 share "Checking". The out-of-range values 8 and -1
  // fall to "Unknown status". English is pinned so that literals can be compared.
  const std::pair<int, std::u16string> cases[] = {
      {0, u"Checking"},        {1, u"Checking"},        {2, u"Get metadata"},    {3, u"Downloading"},
      {4, u"Task completion"}, {5, u"Ready to go"},     {6, u"Being allocated"}, {7, u"Download is being resumed"},
      {8, u"Unknown status"},  {-1, u"Unknown status"},
  };
  for (const auto& [state, text] : cases) EXPECT_EQ(StateToText(state), text) << state;
}

TEST(StateToText, FollowsALanguageChange) {
  testing_support::ScopedLanguage language(u"ENG");
  EXPECT_EQ(StateToText(3), u"Downloading");
  // The same state gives the new language's text after the pick, so the text is looked up at each
  // call.
  language.Pick(u"JPN");
  EXPECT_EQ(StateToText(3), u"ダウンロード");
}

}  // namespace

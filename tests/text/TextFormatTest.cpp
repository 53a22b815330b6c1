/*
 * Checks that FormatText fills each %s with the next argument in turn, turns %% into %, and leaves
 * %d and a lone % unchanged.
 */
#include <gtest/gtest.h>

#include "text/TextFormat.h"

namespace {

TEST(TextFormat, FillsOnlyStringPlaceholders) {
  struct Case {
    std::u16string format;
    std::u16string out;
  };
  const Case cases[] = {
      {u"Upload: %s Download: %s", u"Upload: 1.00kB/s Download: 0b/s"},
      {u"%s%s%s", u"1.00kB/s0b/s"},  // more placeholders than arguments
      {u"100%% %d %", u"100% %d %"},
      {u"", u""},
  };
  // Every case gets the same two arguments, so the third %s in "%s%s%s" has none and adds nothing.
  for (const Case& c : cases) EXPECT_EQ(text::FormatText(c.format, {u"1.00kB/s", u"0b/s"}), c.out);
}

}  // namespace

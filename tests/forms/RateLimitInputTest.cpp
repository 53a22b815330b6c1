/*
 * Checks how a settings field becomes a rate limit. A clear box gives none, and a ticked box with
 * empty text also gives none. Any other text gives its leading integer times 1024, clamped to the
 * int range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "forms/RateLimitInput.h"

namespace {

TEST(RateLimitInput, FieldTextsGiveLimitsOnlyWhenTicked) {
  struct Case {
    std::u16string text;
    std::optional<int> limit;
  };
  const Case cases[] = {
      {u"100", 102400},
      {u"12abc", 12288},
      {u"  7", 7168},
      {u"-5", -5120},
      {u"abc", 0},
      {u"   ", 0},
      {u"", std::nullopt},
      {u"0", 0},
      {u"+3", 3072},
      {u"2097151", 2147482624},
      {u"2097152", INT_MAX},  // clamped instead of overflowing
      {u"-2097152", INT_MIN},
      {u"-2097153", INT_MIN},
      {u"99999999999999999999", INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(RateLimitFromField(true, c.text), c.limit);
    EXPECT_EQ(RateLimitFromField(false, c.text), std::nullopt);
  }
}

TEST(RateLimitInput, LeadingIntegerSaturatesLikeTheRuntime) {
  EXPECT_EQ(LeadingInteger(u"\t\n 42x"), 42);
  EXPECT_EQ(LeadingInteger(u"2147483648"), INT_MAX);
  EXPECT_EQ(LeadingInteger(u"-2147483648"), INT_MIN);
  EXPECT_EQ(LeadingInteger(u"-99999999999"), INT_MIN);
  // A sign not followed directly by digits reads as 0.
  EXPECT_EQ(LeadingInteger(u"- 5"), 0);
}

}  // namespace

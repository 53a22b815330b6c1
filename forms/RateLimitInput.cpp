#include "forms/RateLimitInput.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::int64_t Clamped(std::int64_t value) {
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  return value < kMin ? kMin : value > kMax ? kMax : value;
}

}  // namespace

int LeadingInteger(const std::u16string& text) {
  size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // Stops growing just past the int range, which still leaves room for INT_MIN.
  constexpr std::int64_t kCap = std::int64_t{1} << 31;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min(value * 10 + (text[i] - u'0'), kCap);
  return static_cast<int>(Clamped(negative ? -value : value));
}

std::optional<int> RateLimitFromField(bool ticked, const std::u16string& text) {
  if (!ticked || text.empty()) return std::nullopt;
  // The product may leave the int range; it is clamped rather than overflowing.
  return static_cast<int>(Clamped(std::int64_t{LeadingInteger(text)} * 1024));
}

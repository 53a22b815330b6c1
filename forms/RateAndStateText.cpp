#include "forms/RateAndStateText.h"

#include <charconv>

#include "text/MyLanguageTable.h"

namespace {

// A number with a fixed count of decimals and always a decimal point: to_chars ignores the
// locale, which the toolkit sets from the environment.
std::u16string Fixed(double value, int decimals) {
  char digits[64];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  return std::u16string(digits, end);
}

}  // namespace

std::u16string FormatRate(double bytesPerSecond) {
  const char16_t* unit = u"";
  double value = bytesPerSecond;
  if (value > 1073741824.0) {
    unit = u"G";
    value *= 0x1p-30;
  } else if (value > 1048576.0) {
    unit = u"M";
    value *= 0x1p-20;
  } else if (value > 1024.0) {
    unit = u"kB";
    value *= 0x1p-10;
  }
  return Fixed(value, 2) + unit + u"/s";
}

std::u16string FormatPercent(double percent) { return u" (" + Fixed(percent, 0) + u"%)"; }

std::u16string StateToText(int state) {
  static const char16_t* const kIds[] = {
      u"TEXT_STATE_CHECKING",     // queued for checking
      u"TEXT_STATE_CHECKING",     // checking files
      u"TEXT_STATE_METADATA",     // downloading metadata
      u"TEXT_STATE_DOWNLOADING",  // downloading
      u"TEXT_STATE_COMPLETION",   // finished
      u"TEXT_STATE_READY",        // seeding
      u"TEXT_STATE_ALLOCATED",    // allocating
      u"TEXT_STATE_RESUMED",      // checking resume data
  };
  const bool known = state >= 0 && state < static_cast<int>(std::size(kIds));
  return MyLanguageTable::Instance().GetText(known ? kIds[state] : u"TEXT_STATE_UNKNOWN");
}

#pragma once

#include <string>

// Display texts of the status strip.

// "%.2f%s/s" of the rate with the unit "G", "M", "kB" or none; always a decimal point.
std::u16string FormatRate(double bytesPerSecond);

// " (%.0f%%)" of a percentage, as the progress label shows it.
std::u16string FormatPercent(double percent);

// The name of a libtorrent torrent state in the current language.
std::u16string StateToText(int state);

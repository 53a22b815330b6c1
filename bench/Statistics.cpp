/*
 * Median sorts and takes index size/2, the upper middle: of 4 values, the third. Percentile is
 * nearest-rank: 90 percent of 10 values is rank 9, the ninth smallest.
 */
#include "bench/Statistics.h"

#include <algorithm>
#include <cmath>

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double percent) {
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

#pragma once

#include <vector>

// Order statistics of a benchmark's samples; both need at least one value.
double Median(std::vector<double> values);
// The value below which `percent` of the samples lie (nearest rank).
double Percentile(std::vector<double> values, double percent);

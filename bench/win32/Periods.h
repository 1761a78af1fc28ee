#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// The periods of a tick, in milliseconds: printed as their 10th percentile, median, 90th and 99th
// percentiles and longest, and how many were 25 ms or longer.
inline bool printPeriods(const char* what, std::vector<double> periods)
{
    if (periods.empty()) {
        std::printf("%s: no period was measured\n", what);
        return false;
    }
    std::sort(periods.begin(), periods.end());
    const auto at = [&](double q) { return periods[std::min(periods.size() - 1, std::size_t(q * double(periods.size())))]; };
    const auto longer = periods.end() - std::lower_bound(periods.begin(), periods.end(), 25.0);
    std::printf("%s: periods=%zu p10_ms=%.3f median_ms=%.3f p90_ms=%.3f p99_ms=%.3f max_ms=%.3f over_25ms=%td\n", what,
        periods.size(), at(0.1), at(0.5), at(0.9), at(0.99), periods.back(), longer);
    return true;
}

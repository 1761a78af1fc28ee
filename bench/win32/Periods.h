#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// The periods of a tick, in milliseconds: printed as their median, 99th percentile and longest.
inline bool printPeriods(const char* what, std::vector<double> periods)
{
    if (periods.empty()) {
        std::printf("%s: no period was measured\n", what);
        return false;
    }
    std::sort(periods.begin(), periods.end());
    const auto at = [&](double q) { return periods[std::min(periods.size() - 1, std::size_t(q * double(periods.size())))]; };
    std::printf("%s: periods=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f\n", what, periods.size(), at(0.5), at(0.99),
        periods.back());
    return true;
}

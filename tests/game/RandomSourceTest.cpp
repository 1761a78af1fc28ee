#include "gui/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace {

// `count` draws, each right after a re-seed, as every fire tick and enemy shot step makes them.
std::vector<float> reseededDraws(gui::RandomSource& random, int count)
{
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        random.reseedFromClock();
        draws.push_back(random.next());
    }
    return draws;
}

struct ClockCase {
    const char* name;
    std::function<std::function<std::uint64_t()>()> makeClock;
};

TEST(RandomSource, DrawsKeepVaryingWhateverTheClockDoes)
{
    const ClockCase cases[] = {
        { "clock stopped at 0", [] { return [] { return std::uint64_t(0); }; } },
        { "clock stopped at a late hour", [] { return [] { return std::uint64_t(86'399'999); }; } },
        // Milliseconds moving 50 per call but read in whole seconds: the same value twenty times in a row.
        { "clock in whole seconds", [] {
             auto ms = std::make_shared<std::uint64_t>(0);
             return [ms] { return (*ms += 50) / 1000; };
         } },
    };
    const int count = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gui::RandomSource random(42, c.makeClock());
        const std::vector<float> draws = reseededDraws(random, count);
        double sum = 0;
        int repeats = 0;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            ASSERT_GE(draws[i], 0.0f);
            ASSERT_LT(draws[i], 1.0f);
            sum += draws[i];
            if (i > 0 && draws[i] == draws[i - 1])
                ++repeats;
        }
        EXPECT_EQ(repeats, 0);
        // 2^24 values: a handful of coincidences among 5000 draws at most.
        EXPECT_GT(std::set<float>(draws.begin(), draws.end()).size(), std::size_t(count - 10));
        // Mean of uniform draws, within five standard deviations (sqrt(1/12 / 5000)).
        EXPECT_NEAR(sum / count, 0.5, 5 * 0.00408);
    }
}

TEST(RandomSource, DrawsStayBelowOne)
{
    // Two million draws come close to both ends of the range: all of it is used, and never 1.
    float largest = 0;
    float smallest = 1;
    gui::RandomSource random(7, [] { return std::uint64_t(3); });
    for (int i = 0; i < 2'000'000; ++i) {
        const float r = random.next();
        largest = std::max(largest, r);
        smallest = std::min(smallest, r);
    }
    EXPECT_LT(largest, 1.0f);
    EXPECT_GT(largest, 0.999f);
    EXPECT_GE(smallest, 0.0f);
    EXPECT_LT(smallest, 0.001f);
}

int differingDraws(const std::vector<float>& a, const std::vector<float>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

TEST(RandomSource, SeedAndClockBothShapeTheSequence)
{
    const auto stopped = [] { return std::uint64_t(1000); };
    gui::RandomSource first(1, stopped);
    gui::RandomSource again(1, stopped);
    gui::RandomSource otherSeed(2, stopped);
    gui::RandomSource otherClock(1, [] { return std::uint64_t(1001); });
    const auto a = reseededDraws(first, 200);
    EXPECT_EQ(a, reseededDraws(again, 200));
    EXPECT_GT(differingDraws(a, reseededDraws(otherSeed, 200)), 190);
    // The clock is mixed in, not ignored.
    EXPECT_GT(differingDraws(a, reseededDraws(otherClock, 200)), 190);
}

} // namespace

#include "gui/RandomSource.h"

#include <chrono>
#include <utility>

namespace gui {

namespace {
    // SplitMix64's finaliser: every bit of the input reaches every bit of the output.
    std::uint64_t mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Nanoseconds of the steady and the wall clock mixed: the steady clock moves between two calls
    // however close, the wall clock differs from one run to the next.
    std::uint64_t clockNanoseconds()
    {
        const auto steady = std::chrono::steady_clock::now().time_since_epoch();
        const auto system = std::chrono::system_clock::now().time_since_epoch();
        return std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count())
            ^ (std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(system).count()) << 1);
    }
}

RandomSource RandomSource::fromSystemClock() { return RandomSource(clockNanoseconds(), clockNanoseconds); }

RandomSource::RandomSource(std::uint64_t seed, std::function<std::uint64_t()> clock)
    : state_(mix(seed))
    , clock_(std::move(clock))
{
}

void RandomSource::reseedFromClock()
{
    state_ = mix(state_ ^ mix(clock_ ? clock_() : 0));
}

std::uint64_t RandomSource::step()
{
    state_ += 0x9e3779b97f4a7c15ULL;
    return mix(state_);
}

float RandomSource::next()
{
    return float(step() >> 40) * (1.0f / 16777216.0f);
}

} // namespace gui

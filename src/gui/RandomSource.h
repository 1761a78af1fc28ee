#pragma once

#include <cstdint>
#include <functional>

namespace gui {

// One generator, seeded once. Re-seeding from the clock mixes the clock into the generator's state
// instead of replacing it, so the draws keep varying from one call to the next even where the clock
// has not moved between two re-seeds.
class RandomSource {
public:
    RandomSource(std::uint64_t seed, std::function<std::uint64_t()> clock);
    // The on-screen backends' generator: seeded from the system clock, re-seeded from it too.
    static RandomSource fromSystemClock();

    // Called by the fire tick and by each enemy shot step.
    void reseedFromClock();
    // Uniform in [0, 1), single precision: 24 random bits over 2^24.
    float next();

private:
    std::uint64_t step();

    std::uint64_t state_;
    std::function<std::uint64_t()> clock_;
};

} // namespace gui

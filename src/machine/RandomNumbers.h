#pragma once

#include <cstdint>
#include <random>

namespace machine {

// The seed Machine takes when the program starts: t0 + 2 × t1 from the low
// and second bytes of the count of clock ticks since midnight, so 0..765.
int startupSeed(std::int64_t timeOfDayMicros);

// A number uniform in [0, 1) from the engine. generate_canonical may round
// up to exactly 1 (a known fault of the standard's wording); such a draw is
// thrown away, so that ⌊r × 5⌋ + 1 never reaches 6.
template <class Engine>
double fractionBelowOne(Engine& engine)
{
    for (;;) {
        double r = std::generate_canonical<double, 53>(engine);
        if (r < 1.0)
            return r;
    }
}

}  // namespace machine

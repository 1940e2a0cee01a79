/*
 * Seeds the random engine and draws fractions from it.
 */
#include "machine/MachineParts.h"
#include "machine/Pacing.h"
#include "machine/RandomNumbers.h"

namespace machine {

int startupSeed(std::int64_t timeOfDayMicros)
{
    // Ticks 0x1234 give 52 + 2 * 18 = 88; the result stays within 0..765.
    const std::int64_t ticks = pacing::ticksIn(timeOfDayMicros);
    return static_cast<int>((ticks & 0xFF) + 2 * ((ticks >> 8) & 0xFF));
}

void Machine::seedRandom(int seed) { random_->engine.seed(static_cast<std::mt19937::result_type>(seed)); }

double Machine::randomFraction() { return fractionBelowOne(random_->engine); }

}  // namespace machine

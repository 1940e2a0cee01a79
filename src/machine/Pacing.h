#pragma once

#include <cstdint>

namespace machine {

// How fast the game runs. The game counts its speed in play-loop passes and
// pause counts, not in time; these lengths make the score screen's delay last
// its three seconds and keep the proportions of the counts. At skill 7 a ship
// left alone crashes about 24 s after its wave begins (61 steps of 66 passes
// of 6 ms), at skill 9 after about 14 s and at skill 1 after about 58 s.
namespace pacing {
inline constexpr std::int64_t passMicros = 6000;            // one play-loop pass
inline constexpr std::int64_t pauseCountMicros = 100;       // one pause count: 0.1 ms
inline constexpr std::int64_t scoreDelayMicros = 3000000;   // the score screen's delay

// A clock tick is 65536/1193180 s (about 54.9 ms): the PC timer's divider over
// its input clock. Tone durations are counted in ticks.
inline constexpr std::int64_t timerHz = 1193180;
inline constexpr std::int64_t timerCountsPerTick = 65536;
// A tone lasts a whole number of 1/32 ticks, at most 65535 of them.
inline constexpr int toneUnitsPerTick = 32;
inline constexpr int toneUnitsMax = 65535;

// Whole clock ticks in a span of up to a day (the count since midnight seeds
// the random numbers).
constexpr std::int64_t ticksIn(std::int64_t micros)
{
    return micros * timerHz / (timerCountsPerTick * 1000000);
}

// The length of a tone of the given 1/32-tick units, rounded to the microsecond.
constexpr std::int64_t toneUnitsMicros(std::int64_t units)
{
    constexpr std::int64_t countsPerUnit = timerCountsPerTick / toneUnitsPerTick;
    return (units * countsPerUnit * 1000000 + timerHz / 2) / timerHz;
}

// A play loop that fell behind (a stalled window, a suspended laptop) catches
// up at most this much; beyond it the lost time is dropped, so that the ships
// never jump several rows.
inline constexpr std::int64_t longestCatchUpMicros = 16667;

// The longest sleep between two polls of a screen that waits for a key or the
// button. Keys, the mouse and the hosts' joystick buttons wake it at once, so
// it sleeps long and a screen left alone costs nearly nothing.
inline constexpr std::int64_t longestPollSleepMicros = 250000;
}  // namespace pacing

}  // namespace machine

#pragma once

#include <cstdint>

namespace machine {

inline constexpr std::int64_t microsPerSecond = 1000000;
inline constexpr std::int64_t microsPerDay = 24 * 3600 * microsPerSecond;

// A time of day on the program's clock, to the second.
struct ClockTime {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const ClockTime&) const = default;
};

constexpr std::int64_t microsSinceMidnight(ClockTime time)
{
    return ((time.hours * 60LL + time.minutes) * 60 + time.seconds) * microsPerSecond;
}

}  // namespace machine

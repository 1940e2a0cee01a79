/*
 * Converts a moment to local calendar fields and derives the current local time of day, whole
 * seconds and fraction both taken from one clock reading.
 */
#include "machine/LocalTime.h"

#include <algorithm>
#include <chrono>

namespace machine {

std::tm localTime(std::time_t moment)
{
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return local;
}

std::int64_t localTimeOfDayMicros()
{
    const auto now = std::chrono::system_clock::now();
    const std::tm local = localTime(std::chrono::system_clock::to_time_t(now));
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::int64_t fraction = ((sinceEpoch % 1000000) + 1000000) % 1000000;
    // A leap second, 60, counts as 59, keeping the result below 86400000000.
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000000 + fraction;
}

}  // namespace machine

#pragma once

#include <cstdint>
#include <ctime>

namespace machine {

// The local calendar time of a moment, as the C library's time zone has it.
std::tm localTime(std::time_t moment);

// The local time of day now, in microseconds since midnight (a leap second
// counts as the second before it).
std::int64_t localTimeOfDayMicros();

}  // namespace machine

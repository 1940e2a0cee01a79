/*
 * Builds a session's identity from its local date and time of day: the date's digits joined to 64
 * random bits, and the same moment converted to UTC text. The id does not depend on the
 * conversion, so it is complete even when the UTC text is empty.
 */
#include "app/SessionOrigin.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

#include "machine/LocalTime.h"
#include "machine/WholeNumber.h"

namespace app {

namespace {

// The local moment given as UTC, by the time zone's offset now.
std::string utcOf(std::string_view localDate, std::int64_t timeOfDayMicros)
{
    using namespace std::chrono;
    const auto year = machine::wholeNumber<int>(localDate.substr(0, 4)), month = machine::wholeNumber<int>(localDate.substr(5, 2)),
               day = machine::wholeNumber<int>(localDate.substr(8, 2));
    if (localDate.size() != 10 || !year || !month || !day)
        return {};
    const long offsetSeconds = machine::localTime(std::time(nullptr)).tm_gmtoff;
    const sys_days date = year_month_day{std::chrono::year{*year}, std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
    // The offset counts seconds east of UTC, so it is subtracted: 00:30 at +7200 becomes 22:30 on
    // the day before.
    const auto moment = time_point_cast<milliseconds>(date + microseconds(timeOfDayMicros) - seconds(offsetSeconds));
    // Flooring after the shift takes the date from UTC and keeps ms within 0..86399999.
    const sys_days utcDay = floor<days>(moment);
    const year_month_day utc{utcDay};
    const auto ms = (moment - utcDay).count();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%03lld", static_cast<int>(utc.year()),
                  static_cast<unsigned>(utc.month()), static_cast<unsigned>(utc.day()),
                  static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                  static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
    return text;
}

}  // namespace

SessionOrigin newSessionOrigin(std::string_view localDate, std::int64_t timeOfDayAtStartMicros)
{
    std::random_device chance;
    // Widened first, as shifting a 32-bit value by 32 is undefined; two draws fill the 64 bits.
    const std::uint64_t part = std::uint64_t{chance()} << 32 | chance();
    SessionOrigin origin;
    for (char c : localDate)
        if (c != '-')
            origin.id += c;
    char text[24];
    // Zero padding fixes the length: a part of 255 gives -00000000000000ff.
    std::snprintf(text, sizeof text, "-%016llx", static_cast<unsigned long long>(part));
    origin.id += text;
    origin.utcStart = utcOf(localDate, timeOfDayAtStartMicros);
    return origin;
}

}  // namespace app

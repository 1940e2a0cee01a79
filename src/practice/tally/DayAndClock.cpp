/*
 * Turns date text and millisecond counts into day and clock values, and writes such values back as
 * text.
 */
#include "practice/tally/DayAndClock.h"

#include <cstdio>

#include "machine/CalendarDate.h"

namespace app {

std::optional<Day> dayOf(std::string_view text)
{
    if (!machine::isCalendarDate(text))
        return std::nullopt;
    // Needs no digit check of its own: isCalendarDate has passed the text, so "2024-03-09" yields
    // 2024, 3 and 9.
    auto number = [&](std::size_t at, std::size_t length) {
        unsigned value = 0;
        for (char c : text.substr(at, length))
            value = value * 10 + static_cast<unsigned>(c - '0');
        return value;
    };
    return Day{std::chrono::year{static_cast<int>(number(0, 4))}, std::chrono::month{number(5, 2)},
               std::chrono::day{number(8, 2)}};
}

Clock clockOf(std::int64_t msOfDay)
{
    // Integer division drops the part second: 3725999 ms becomes 3725 s, which clockText writes as
    // 01:02:05.
    return Clock{msOfDay / 1000};
}

std::string dayText(const Day& day)
{
    char text[40];  // room for any int, so that the compiler sees nothing cut
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

std::string dayText(const std::optional<Day>& day, std::string_view undated)
{
    return day ? dayText(*day) : std::string(undated);
}

std::string clockText(Clock clock)
{
    const auto seconds = static_cast<long long>(clock.count());
    char text[64];
    // Hours do not wrap at 24: 90000 s would show as 25:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace app

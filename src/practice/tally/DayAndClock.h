#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The tally's dates and clock times are values; the views write them at the
// edge, through these, as YYYY-MM-DD and HH:MM:SS.
using Day = std::chrono::year_month_day;
using Clock = std::chrono::seconds;  // since midnight

// A YYYY-MM-DD day of the calendar; nothing for anything else.
std::optional<Day> dayOf(std::string_view text);
Clock clockOf(std::int64_t msOfDay);

std::string dayText(const Day& day);
// A missing date as the view has always shown it ("?" or empty).
std::string dayText(const std::optional<Day>& day, std::string_view undated);
std::string clockText(Clock clock);

// How an undated row has always been shown: a session from a journal without
// a date blank, its games and the days its sums were met "?".
inline constexpr std::string_view undatedSession = "";
inline constexpr std::string_view undatedInSession = "?";

}  // namespace app

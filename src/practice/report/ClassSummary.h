#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/tally/PracticeTally.h"

namespace app {

// Whether a session of this date gives the usage and progress figures.
bool inWindow(const std::string& date, const ReportWindow& window);
// An undated row as its text sorts, where the tables have always placed it.
bool inWindow(const std::optional<Day>& date, std::string_view undated, const ReportWindow& window);

// Days since 1970-01-01 of a YYYY-MM-DD date; nothing for another text.
std::optional<std::int64_t> dayNumber(const std::string& date);
std::optional<std::int64_t> dayNumber(const std::optional<Day>& date);
std::string dateOfDay(std::int64_t day);
// The Monday of the week of a day.
std::int64_t mondayOf(std::int64_t day);

// One week of a child's history, Monday to Sunday.
struct WeekPoint {
    std::string monday;
    int sessions = 0;          // within the window
    std::int64_t playedMs = 0;  // within the window
    int fluentAtEnd = 0;       // sums fluent after the week's last session (or the last before it)
};

// What the class page says of one child: numbers only, formatted by the views.
struct ChildSummary {
    std::string name;  // as typed; the views show it safely
    int sessions = 0;  // within the window
    std::int64_t playedMs = 0;
    std::int64_t thisWeekMs = 0, lastWeekMs = 0;
    std::optional<std::string> lastPlayed;
    std::optional<std::int64_t> daysSincePlayed;
    bool absent = false;  // not played for longer than the window allows
    int fluentNow = 0, sumsInRange = 0;
    int fluentChangeThisWeek = 0;
    std::vector<FactRef> wrong;  // needs practice, most needed first
    std::vector<FactRef> slow;   // right but slow
    std::vector<WeekPoint> weeks;
    int largestAddend = 0;
    std::array<Fluency, factCount> states{};  // index a * 10 + b, as the chart shows them
};

ChildSummary summariseChild(const PlayerTally& player, const ReportWindow& window);

}  // namespace app

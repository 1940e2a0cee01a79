#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "practice/tally/PracticeTally.h"

namespace app {

// A number told to one decimal place: minutes, seconds, a percentage.
struct Tenths {
    double value = 0;
};

// One cell of a report's table, as what it is; the views give it its text
// (cellText), so that the text, the CSV and the page say the same. An empty
// cell is one with nothing to tell (no time without a right answer).
using ReportCell = std::variant<std::monostate, std::string, std::int64_t, Tenths, Fluency, CalendarDay, TimeOfDay>;

ReportCell wholeCell(std::int64_t n);
ReportCell secondsCell(std::optional<std::int64_t> ms);  // 2.4, or empty for none
ReportCell minutesCell(std::int64_t ms);                 // 12.5
ReportCell percentCell(int part, int whole);             // 85.0, or empty for none
ReportCell dayCell(std::optional<CalendarDay> day);      // 2026-12-21, or empty for none

std::string cellText(const ReportCell& cell);
std::vector<std::string> cellTexts(const std::vector<ReportCell>& cells);

}  // namespace app

/*
 * Makes typed report cells from raw figures and turns such cells into text. The makers keep the
 * value itself, and rounding waits until cellText, so a cell can still be used as a number before
 * that. A missing value becomes an empty cell, not a zero.
 */
#include "practice/report/ReportCell.h"

#include <cstdio>

#include "practice/report/FluencyLegend.h"

namespace app {

ReportCell wholeCell(std::int64_t n)
{
    return n;
}

ReportCell secondsCell(std::optional<std::int64_t> ms)
{
    if (!ms)
        return {};
    // Holds the unrounded seconds; the name tells only how they will be shown.
    return Tenths{static_cast<double>(*ms) / 1000.0};
}

ReportCell minutesCell(std::int64_t ms)
{
    return Tenths{static_cast<double>(ms) / 60000.0};
}

ReportCell percentCell(int part, int whole)
{
    // Nothing to take a share of, so the cell stays empty and no division by zero takes place.
    if (whole == 0)
        return {};
    return Tenths{100.0 * part / whole};
}

// No day at all gives an empty cell, while a day that is present but not valid is kept and shown
// by cellText as "?".
ReportCell dayCell(std::optional<CalendarDay> day)
{
    if (!day)
        return {};
    return *day;
}

std::string cellText(const ReportCell& cell)
{
    // std::visit needs a call that fits each kind a cell can hold, so a new kind needs its own
    // overload here.
    struct Text {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(Tenths t) const
        {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", t.value);
            return text;
        }
        std::string operator()(Fluency f) const { return std::string(fluencyLook(f).name); }
        // A day the log did not give is "?", as the tables always told it.
        std::string operator()(CalendarDay d) const
        {
            if (!d.ok())
                return "?";
            char text[40];  // room for any int, so that the compiler sees nothing cut
            std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                          static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
            return text;
        }
        std::string operator()(const TimeOfDay& t) const
        {
            char text[40];
            std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(t.hours().count()),
                          static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()));
            return text;
        }
    };
    return std::visit(Text{}, cell);
}

// Keeps order and number, empty cells included, so the texts still line up with their columns.
std::vector<std::string> cellTexts(const std::vector<ReportCell>& cells)
{
    std::vector<std::string> texts;
    for (const ReportCell& cell : cells)
        texts.push_back(cellText(cell));
    return texts;
}

}  // namespace app

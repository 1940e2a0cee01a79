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
    return Tenths{static_cast<double>(*ms) / 1000.0};
}

ReportCell minutesCell(std::int64_t ms)
{
    return Tenths{static_cast<double>(ms) / 60000.0};
}

ReportCell percentCell(int part, int whole)
{
    if (whole == 0)
        return {};
    return Tenths{100.0 * part / whole};
}

std::string cellText(const ReportCell& cell)
{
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
    };
    return std::visit(Text{}, cell);
}

std::vector<std::string> cellTexts(const std::vector<ReportCell>& cells)
{
    std::vector<std::string> texts;
    for (const ReportCell& cell : cells)
        texts.push_back(cellText(cell));
    return texts;
}

}  // namespace app

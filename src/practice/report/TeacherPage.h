#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/report/ClassSummary.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// The report's page for adults, made to be read on a screen and printed:
// the class first (a row a child: sessions, minutes this week and last, days
// since last played, fluent now and this week's change, the sums got wrong
// and those right but slow; then the children against the strategy groups,
// in the chart's colours and symbols), then one printed page a child (the
// chart, the sums to practise, the line of sums fluent by week), then the
// detail tables, folded on the screen and left out of print: the CSV holds
// them whole.

// The page's style, for the screen, the phone and print.
extern const std::string_view teacherStyle;

// A child's name as the page shows it (escaped for the markup too).
std::string shownChildName(const std::string& name);

std::string classSectionHtml(const std::vector<ChildSummary>& children, const ReportWindow& window);
// The grid alone: a row a child, a column a strategy group.
std::string strategyGridHtml(const std::vector<ChildSummary>& children);
// A child's page; `chartSvg` is their chart.
std::string childSheetHtml(const ChildSummary& child, const std::string& chartSvg);
// The sums to practise, wrong first, then slow, in the chart's symbols.
std::string practiseListHtml(const ChildSummary& child);

}  // namespace app

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/report/ClassSummary.h"
#include "practice/report/PracticeOutput.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// The report as one self-contained, printable page: the class first (with
// several players), then a page a player (the chart of sums, the sums to
// practise, the progress by week), then the detail tables, folded on the
// screen and left out of print. No script, nothing fetched.
std::string practiceHtml(const PracticeTally& tally, const ReportSources& sources, const ReportWindow& window);
// Its parts, for a page written a player at a time: the head and what the
// figures mean, a player's page, a player's detail tables, the class's
// (empty with one player) and the end.
std::string htmlHead(const ReportCounts& counts, const ReportSources& sources);
std::string htmlPlayer(const PlayerTally& player, const ReportOptions& options, const ReportWindow& window);
std::string htmlDetails(const PlayerTally& player);
std::string htmlClass(const std::vector<ChildSummary>& children, const ReportWindow& window);
// After the children's pages: what the words mean, then the detail tables, both folded.
inline constexpr std::string_view htmlDetailsOpening = "<section class=\"details\">\n";
std::string htmlDetailsStart(const ReportOptions& options);
inline constexpr std::string_view htmlEnd = "</section></body></html>\n";

// The same from sessions as they were kept (each once, whatever order): for
// the page, which holds no files.
std::string practiceReportHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options,
                               const ReportWindow& window);
// The class's part alone, for the page's view, which shows each child's apart.
std::string practiceClassHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options,
                              const ReportWindow& window);

}  // namespace app

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/report/PracticeOutput.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// The report as one self-contained, printable page: per player the chart of
// sums (SVG), the facts to practise, progress over sessions and days, the
// groups and the sums met; then the class. No script, nothing fetched.
std::string practiceHtml(const PracticeTally& tally, const ReportSources& sources);
// Its parts, for a page written a player at a time: the head and what the
// figures mean, a player's section, the class's (empty with one player) and
// the end.
std::string htmlHead(const ReportCounts& counts, const ReportSources& sources, const ReportOptions& options);
std::string htmlPlayer(const PlayerTally& player, const ReportOptions& options);
std::string htmlClass(const ClassTally& tally);
inline constexpr std::string_view htmlEnd = "</body></html>\n";

// The same from sessions as they were kept (each once, whatever order): for
// the page, which holds no files.
std::string practiceReportHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options);

}  // namespace app

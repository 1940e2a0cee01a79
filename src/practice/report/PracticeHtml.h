#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/log/PracticeLogReader.h"
#include "practice/report/PracticeOutput.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// The report as one self-contained, printable page, in parts written a
// player at a time (ReportComposer): the head and what the figures mean, a
// player's section (the chart of sums as SVG, the facts to practise,
// progress over sessions and days, the groups and the sums met), the
// class's (empty with one player) and the end. No script, nothing fetched.
std::string htmlHead(const ReportCounts& counts, const ReportSources& sources, const ReportOptions& options);
std::string htmlPlayer(const PlayerTally& player, const ReportOptions& options);
std::string htmlClass(const ClassTally& tally);
inline constexpr std::string_view htmlEnd = "</body></html>\n";

// The page of sessions as they were kept (each once, whatever order): for
// the page, which holds no files.
std::string practiceReportHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options);
// The page of a log read: its sessions, and those of a later version named
// in its heading as left out, with why.
std::string practiceReportHtml(PracticeLogRead read, const ReportOptions& options);

}  // namespace app

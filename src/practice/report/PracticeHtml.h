#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "practice/log/PracticeLogReader.h"
#include "practice/report/ClassSummary.h"
#include "practice/report/PracticeOutput.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// The report as one self-contained page, to read on a screen or print, in
// parts written a player at a time (ReportComposer): the head, the class
// first (with several players), then a page a player (the chart of sums,
// the sums to practise, the progress by week), then what the words mean and
// the detail tables, folded on the screen and left out of print. No script,
// nothing fetched.
std::string htmlHead(const ReportCounts& counts, const ReportSources& sources);
std::string htmlPlayer(const ChildSummary& child, const PlayerTally& player);
std::string htmlDetails(const PlayerTally& player, const ReportOptions& options);
std::string htmlClass(const std::vector<ChildSummary>& children, const ReportWindow& window);
std::string htmlDetailsStart(const ReportOptions& options);
inline constexpr std::string_view htmlEnd = "</section></body></html>\n";

// The page of sessions as they were kept (each once, whatever order): for
// the page, which holds no files; and its class's part alone, for the
// page's view, which shows each child's apart.
std::string practiceReportHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options);
std::string practiceClassHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options);
// The page of a log read: its sessions, and those of a later version named
// in its heading as left out, with why.
std::string practiceReportHtml(PracticeLogRead read, const ReportOptions& options);

}  // namespace app

#pragma once

#include <string>
#include <vector>

#include "app/PracticeOutput.h"
#include "app/PracticeTally.h"

namespace app {

// The report as one self-contained, printable page: per player the chart of
// sums (SVG), the facts to practise, progress over sessions and days, the
// groups and the sums met; then the class. No script, nothing fetched.
std::string practiceHtml(const PracticeTally& tally, const ReportSources& sources);

// The same from sessions as they were kept (each once, whatever order): for
// the page, which holds no files.
std::string practiceReportHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options);

}  // namespace app

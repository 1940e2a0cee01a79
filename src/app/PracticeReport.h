#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/PracticeLog.h"
#include "app/Replay.h"

namespace app {

struct ReportRequest {
    std::vector<std::string> journals;
    bool csv = false;
    std::optional<std::string> chartFile;  // the table of sums as a PNG
    std::string dataAdvice;                // after the reason when the data files are not a journal's
};

// Replays the journals headless and reports what their games drilled on out.
// Returns 0, or exitJournalMisfit when a journal does not fit (the others are
// reported all the same), or 1 when the chart cannot be written.
int runReport(const ReportRequest& request, const std::filesystem::path& dataFolder, ReplayStreams streams);

// The report as text for people, and as CSV: one row a game, then one row a
// fact shown, told apart by the first field.
std::string practiceText(const PracticeLog& log, std::size_t journals);
std::string practiceCsv(const PracticeLog& log);

}  // namespace app

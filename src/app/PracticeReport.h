#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PracticeTally.h"
#include "app/Replay.h"

namespace app {

struct ReportRequest {
    std::vector<std::string> files;  // practice logs and journals
    bool csv = false;
    std::optional<std::string> csvDir;     // one CSV file a table
    std::optional<std::string> chartFile;  // the table of sums as a PNG
    std::optional<std::string> svgFile;    // and as an SVG drawing
    int chartScale = 2;
    std::optional<std::string> htmlFile;
    ReportOptions options;
    SessionFilter filter;
    std::string dataAdvice;                // after the reason when the data files are not a journal's
};

// The report the command line asks for.
ReportRequest reportRequest(const Options& options);

// Reads the practice logs, and replays the journals headless into practice
// logs of their own, then reports on their sessions (each once) as text or
// CSV, and into the files asked for. Returns 0; exitJournalMisfit when a
// file could not be read or does not fit (the others are reported all the
// same); 1 when an output cannot be written.
int runReport(const ReportRequest& request, const std::filesystem::path& dataFolder, ReplayStreams streams);

// The sessions of one file: a practice log read, or a journal replayed.
// Nothing, with the reason on err, when it cannot be read or does not fit.
std::optional<std::vector<PracticeSession>> reportedSessions(const std::string& file,
                                                             const std::filesystem::path& dataFolder, std::ostream& err);

}  // namespace app

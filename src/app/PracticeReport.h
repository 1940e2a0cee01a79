#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "practice/report/ReportRequest.h"
#include "practice/tally/PracticeTally.h"

namespace app {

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

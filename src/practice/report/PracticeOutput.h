#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "practice/report/PracticeTables.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// What the report was made from, for its heading.
struct ReportSources {
    int files = 0;          // files reported
    int filesLeftOut = 0;   // files that could not be read or did not fit
    // Sessions of a later version of the log, each left out alone: where,
    // whose and why ("FILE:LINE: session ID of PLAYER: why").
    std::vector<std::string> sessionsLeftOut;
};

// How much the report holds, for its heading.
struct ReportCounts {
    std::size_t sessions = 0;
    std::size_t players = 0;
    int duplicatesLeftOut = 0;
};
ReportCounts reportCounts(const PracticeTally& tally);

// The report's first line: how many sessions of how many players, and what
// was left out.
std::string reportHeading(const ReportCounts& counts, const ReportSources& sources);

// The report for people, as text, in parts written a player at a time
// (ReportComposer): the heading; a player's sessions, days, games, the sums
// met and the facts to practise; the class's (empty with one player).
std::string textHeading(const ReportCounts& counts, const ReportSources& sources, const ReportOptions& options);
std::string playerText(const PlayerTally& player, const ReportOptions& options);
std::string classText(const ClassTally& tally);

// The tables as CSV (RFC 4180: CRLF, quoting where needed): all in one, the
// first field of every row naming its table, or one table alone.
std::string csvOfTable(const ReportTable& table, bool withKind);
std::string csvHeader(const ReportTable& table, bool withKind);
std::string csvRows(const ReportTable& table, bool withKind);

}  // namespace app

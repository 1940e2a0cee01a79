#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "machine/Spool.h"
#include "practice/report/PracticeOutput.h"
#include "practice/report/PracticeTables.h"

namespace app {

// The one way a report is put together, whatever it is made from: the
// players' tallies one after another, in order, each player's part of every
// output asked for put aside (machine::Spool) until the end, when the
// heading, which counts what every file held, can go first. The program's
// --report feeds it from files (ReportStream, which also writes the files);
// the page and the tests from sessions held (composedReport).
class ReportComposer {
public:
    struct Parts {
        bool text = false;    // the report for people
        bool csv = false;     // all tables as one CSV
        bool tables = false;  // each table as a CSV of its own
        bool page = false;    // the HTML page
    };
    ReportComposer(const ReportOptions& options, Parts parts);

    void add(const PlayerTally& player);
    std::size_t players() const { return class_.players; }

    // Each writes its output whole; false when parts put aside were lost.
    bool writeText(std::ostream& out, const ReportCounts& counts, const ReportSources& sources);
    bool writeCsv(std::ostream& out);
    bool writePage(std::ostream& out, const ReportCounts& counts, const ReportSources& sources);
    // The tables of the report, by kind, and each one's CSV.
    std::vector<std::string> tableKinds();
    bool writeTable(std::size_t table, std::ostream& out);

private:
    void addRows(const PlayerTally& player);
    void finishTables();

    ReportOptions options_;
    ClassTally class_;
    std::unique_ptr<machine::Spool> text_, html_;
    std::vector<std::unique_ptr<machine::Spool>> csv_, tables_;  // rows of each player table
    bool finished_ = false;
};

enum class ReportKind { Text, Csv, Page };

// The report of sessions held (each once and in order, or not: they are
// ordered and saves of one session kept once here), as the program makes it.
std::string composedReport(std::vector<PracticeSession> sessions, const ReportOptions& options, ReportKind kind,
                           const ReportSources& sources = {});

}  // namespace app

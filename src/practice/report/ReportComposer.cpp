/*
 * Builds a report while its players go by one at a time. Each player's text, page part and table
 * rows are appended to spools, and the player is added to a class tally; the write methods then
 * put the heading or header first, copy the spools after it and end with the class's part. A spool
 * exists only for an output asked for at construction, so a write method may be called only for
 * one of those. Players must all be added before the first table output, since with no players
 * that step adds the rows of an empty tally.
 */
#include "practice/report/ReportComposer.h"

#include <ostream>
#include <sstream>

#include "practice/report/PracticeHtml.h"

namespace app {

namespace {

// One spool for each player table, counted on an empty tally: playerTables must give the same
// tables in the same order for any player, since addRows uses a table's index as its spool's.
// Unwanted, the list is empty, which addRows takes as not asked for.
std::vector<std::unique_ptr<machine::Spool>> spools(bool wanted)
{
    std::vector<std::unique_ptr<machine::Spool>> all;
    if (wanted)
        for (std::size_t t = 0; t < playerTables(PlayerTally{}, ListCut::Whole).size(); ++t)
            all.push_back(std::make_unique<machine::Spool>());
    return all;
}

}  // namespace

ReportComposer::ReportComposer(const ReportOptions& options, Parts parts)
    : options_(options), csv_(spools(parts.csv)), tables_(spools(parts.tables))
{
    if (parts.text)
        text_ = std::make_unique<machine::Spool>();
    if (parts.page)
        html_ = std::make_unique<machine::Spool>();
}

void ReportComposer::add(const PlayerTally& player)
{
    if (text_)
        text_->append(playerText(player, options_));
    if (html_)
        html_->append(htmlPlayer(player, options_));
    addRows(player);
    addToClass(class_, player);
}

void ReportComposer::addRows(const PlayerTally& player)
{
    if (csv_.empty() && tables_.empty())
        return;
    const std::vector<ReportTable> tables = playerTables(player, ListCut::Whole, options_.fluentWithinMs);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        // The flag is true for the single CSV and false for a table's own file, and must match the
        // one given to csvHeader for the same output.
        if (!csv_.empty())
            csv_[t]->append(csvRows(tables[t], true));
        if (!tables_.empty())
            tables_[t]->append(csvRows(tables[t], false));
    }
}

void ReportComposer::finishTables()
{
    // The tables' rows of nobody, as a report of no sessions has them.
    if (!finished_ && class_.players == 0)
        addRows(PlayerTally{});
    // Writing the tables again must not add the empty rows twice.
    finished_ = true;
}

bool ReportComposer::writeText(std::ostream& out, const ReportCounts& counts, const ReportSources& sources)
{
    out << textHeading(counts, sources, options_);
    const bool whole = text_->copyTo(out);
    out << classText(class_);
    return whole;
}

bool ReportComposer::writeCsv(std::ostream& out)
{
    finishTables();
    const std::vector<ReportTable> heads = playerTables(PlayerTally{}, ListCut::Whole);
    bool whole = true;
    for (std::size_t t = 0; t < heads.size(); ++t) {
        out << csvHeader(heads[t], true);
        // copyTo stands before the && so that the remaining tables are still copied after one was
        // lost.
        whole = csv_[t]->copyTo(out) && whole;
    }
    for (const ReportTable& t : classTables(class_, ListCut::Whole))
        out << csvOfTable(t, true);
    return whole;
}

bool ReportComposer::writePage(std::ostream& out, const ReportCounts& counts, const ReportSources& sources)
{
    out << htmlHead(counts, sources, options_);
    const bool whole = html_->copyTo(out);
    out << htmlClass(class_) << htmlEnd;
    return whole;
}

std::vector<std::string> ReportComposer::tableKinds()
{
    finishTables();
    std::vector<std::string> kinds;
    for (const ReportTable& t : playerTables(PlayerTally{}, ListCut::Whole))
        kinds.push_back(t.kind);
    for (const ReportTable& t : classTables(class_, ListCut::Whole))
        kinds.push_back(t.kind);
    return kinds;
}

// Indexes run as in tableKinds, player tables first: with 5 of them, table 6 is the class table at
// 1. An index past the last makes at() throw.
bool ReportComposer::writeTable(std::size_t table, std::ostream& out)
{
    finishTables();
    const std::vector<ReportTable> heads = playerTables(PlayerTally{}, ListCut::Whole);
    if (table < heads.size()) {
        out << csvHeader(heads[table], false);
        return tables_[table]->copyTo(out);
    }
    out << csvOfTable(classTables(class_, ListCut::Whole).at(table - heads.size()), false);
    return true;
}

std::string composedReport(std::vector<PracticeSession> sessions, const ReportOptions& options, ReportKind kind,
                           const ReportSources& sources)
{
    ReportComposer composer(options, {kind == ReportKind::Text, kind == ReportKind::Csv, false, kind == ReportKind::Page});
    ReportCounts counts;
    // Ordering also brings a player's sessions together, which the grouping below relies on.
    counts.duplicatesLeftOut = orderSessions(sessions);
    // A player at a time, as the program's report goes.
    for (std::size_t from = 0, to = 0; from < sessions.size(); from = to) {
        PracticeTally tally;
        tally.options = options;
        for (to = from; to < sessions.size() && sessions[to].player == sessions[from].player; ++to)
            addSession(tally, sessions[to]);
        for (const PlayerTally& player : tally.players) {
            ++counts.players;
            counts.sessions += player.sessions.size();
            composer.add(player);
        }
    }
    std::ostringstream out;
    if (kind == ReportKind::Text)
        composer.writeText(out, counts, sources);
    else if (kind == ReportKind::Csv)
        composer.writeCsv(out);
    else
        composer.writePage(out, counts, sources);
    return out.str();
}

}  // namespace app

/*
 * Turns report tables and counts into plain text and CSV. For text, playerText and classText fetch
 * their tables and aligned sets each in columns; for CSV, header and rows both go through csvLine,
 * which quotes field by field. reportHeading words the counts and what was left out, and
 * textHeading adds the rules to it. The code reads a table's columns, numeric flags and row cells
 * by the same index, so whatever changes one of them must change all three.
 */
#include "practice/report/PracticeOutput.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace app {

namespace {


std::string aligned(const ReportTable& t)
{
    std::vector<std::size_t> width(t.columns.size());
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        width[c] = t.columns[c].size();
        for (const auto& row : t.rows)
            width[c] = std::max(width[c], row[c].size());
    }
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text = " ";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string& cell = cells[c];
            const std::string fill(width[c] - cell.size(), ' ');
            text += ' ';
            // Numbers are padded on the left, so that their last digits line up, and text on the
            // right: in a width of 5, "12" gets three spaces before it. Text in the last column
            // needs no padding, as nothing follows.
            text += t.numeric[c] ? fill + cell : cell + (c + 1 < cells.size() ? fill : "");
            text += ' ';
        }
        // An empty last cell would otherwise leave spaces at the end of the line.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text + '\n';
    };
    std::vector<std::string> heads;
    for (const std::string& column : t.columns)
        heads.push_back(columnLabel(column));
    std::string text = t.title + '\n' + line(heads);
    for (const auto& row : t.rows)
        text += line(row);
    return text;
}

// A player's own tables show no player column.
ReportTable withoutPlayer(ReportTable t)
{
    // Only a leading "player" column counts; another table comes back as it was.
    if (t.columns.empty() || t.columns[0] != "player")
        return t;
    // Taken out of heads, flags and rows alike, to keep their indexes in step. The table was
    // passed by value, so the caller's stays whole.
    t.columns.erase(t.columns.begin());
    t.numeric.erase(t.numeric.begin());
    for (auto& row : t.rows)
        row.erase(row.begin());
    return t;
}

std::string quoted(const std::string& field)
{
    // Only a comma, a quote or a line break needs quoting; other fields, empty ones too, go out as
    // they are.
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string text = "\"";
    // A quote inside is doubled: say "hi" becomes "say ""hi""".
    for (char c : field)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + '"';
}

std::string csvLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + quoted(fields[i]);
    // CSV lines end in CR LF on every platform, so a file written from this must not have its line
    // ends translated.
    return line + "\r\n";
}

}  // namespace

std::string csvOfTable(const ReportTable& table, bool withKind)
{
    return csvHeader(table, withKind) + csvRows(table, withKind);
}

// withKind must be the same here and in csvRows, or the heads are one column off from the fields.
std::string csvHeader(const ReportTable& table, bool withKind)
{
    std::vector<std::string> head = table.columns;
    if (withKind)
        head.insert(head.begin(), "kind");
    return csvLine(head);
}

std::string csvRows(const ReportTable& table, bool withKind)
{
    std::string csv;
    // A copy on purpose, as the kind is put into the row and the table is const.
    for (std::vector<std::string> row : table.rows) {
        if (withKind)
            row.insert(row.begin(), table.kind);
        csv += csvLine(row);
    }
    return csv;
}

ReportCounts reportCounts(const PracticeTally& tally)
{
    // The sessions start at 0 and are added up player by player.
    ReportCounts counts{0, tally.players.size(), tally.duplicatesLeftOut};
    for (const PlayerTally& p : tally.players)
        counts.sessions += p.sessions.size();
    return counts;
}

std::string reportHeading(const ReportCounts& counts, const ReportSources& sources)
{
    std::string text = "Practice report: " + countedText(static_cast<int>(counts.sessions), "session", "sessions") +
                       " of " + countedText(static_cast<int>(counts.players), "player", "players");
    // With no files counted, the heading doesn't speak of files at all.
    if (sources.files > 0)
        text += " from " + std::to_string(sources.files) + (sources.files == 1 ? " file" : " files");
    // Gathered first, because the brackets and commas depend on how many remarks there are.
    std::vector<std::string> leftOut;
    if (sources.filesLeftOut > 0)
        leftOut.push_back(std::to_string(sources.filesLeftOut) + (sources.filesLeftOut == 1 ? " file" : " files") +
                          " left out");
    if (counts.duplicatesLeftOut > 0)
        leftOut.push_back(std::to_string(counts.duplicatesLeftOut) + " saved twice, counted once");
    if (!sources.sessionsLeftOut.empty())
        leftOut.push_back(countedText(static_cast<int>(sources.sessionsLeftOut.size()), "session", "sessions") +
                          " of a later version left out");
    // The first remark opens the bracket and the last closes it; a single one does both, and none
    // leaves no bracket. Two give " (1 file left out, 3 saved twice, counted once)".
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        text += (i ? ", " : " (") + leftOut[i] + (i + 1 == leftOut.size() ? ")" : "");
    for (const std::string& session : sources.sessionsLeftOut)
        text += "\nLeft out: " + session;
    return text;
}

std::string textHeading(const ReportCounts& counts, const ReportSources& sources, const ReportOptions& options)
{
    return reportHeading(counts, sources) + '\n' + rulesText(options.fluentWithinMs) + '\n';
}

std::string playerText(const PlayerTally& player, const ReportOptions& options)
{
    const PlayerSummary summary = playerSummary(player, options);
    std::string text = "\n== " + summary.name + ": " + headlineText(summary) + " ==\n";
    for (const ReportTable& t : playerTables(player, ListCut::Cut, options.fluentWithinMs))
        text += '\n' + aligned(withoutPlayer(t));
    return text + "\nTo practise next: " + practiseText(summary) + '\n';
}

std::string classText(const ClassTally& tally)
{
    // One player's own part says it all, so no class part is written.
    if (tally.players <= 1)
        return "";
    std::string text = "\n== The class ==\n";
    // Unlike playerText, this keeps the player column, which tells whose row it is.
    for (const ReportTable& t : classTables(tally, ListCut::Cut))
        text += '\n' + aligned(t);
    return text;
}

}  // namespace app

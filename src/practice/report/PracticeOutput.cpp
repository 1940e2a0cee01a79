#include "practice/report/PracticeOutput.h"

#include "practice/names/SafeText.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace app {

namespace {

// The widest a line of prose runs in the text report.
constexpr std::size_t textWidth = 100;

// Prose broken between its words into lines of textWidth columns at most,
// the lines after the first with the indent before them.
std::string wrapped(const std::string& prose, const std::string& indent = "")
{
    std::string text, line;
    for (std::size_t from = 0; from < prose.size();) {
        std::size_t to = prose.find(' ', from);
        to = to == std::string::npos ? prose.size() : to;
        const std::string word = prose.substr(from, to - from);
        if (!line.empty() && displayWidth(line) + 1 + displayWidth(word) > textWidth) {
            text += line + '\n';
            line = indent;
        } else if (!line.empty()) {
            line += ' ';
        }
        line += word;
        from = to + 1;
    }
    return text + line + '\n';
}


// The table's columns padded to the terminal columns their text takes.
std::string aligned(const ReportTable& t)
{
    std::vector<std::size_t> width(t.columns.size());
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        width[c] = displayWidth(t.columns[c]);
        for (const auto& row : t.rows)
            width[c] = std::max(width[c], displayWidth(row[c]));
    }
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text = " ";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += ' ';
            text += c + 1 < cells.size() || t.numeric[c] ? padded(cells[c], width[c], t.numeric[c]) : cells[c];
            text += ' ';
        }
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

std::string csvLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + csvCell(fields[i]);
    return line + "\r\n";
}

}  // namespace

std::string csvOfTable(const ReportTable& table, bool withKind)
{
    return csvHeader(table, withKind) + csvRows(table, withKind);
}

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
    for (std::vector<std::string> row : table.rows) {
        if (withKind)
            row.insert(row.begin(), table.kind);
        csv += csvLine(row);
    }
    return csv;
}

ReportCounts reportCounts(const PracticeTally& tally)
{
    ReportCounts counts;
    counts.players = tally.players.size();
    counts.duplicatesLeftOut = tally.duplicatesLeftOut;
    for (const PlayerTally& p : tally.players)
        counts.sessions += p.sessions.size();
    return counts;
}

std::string reportHeading(const ReportCounts& counts, const ReportSources& sources)
{
    std::string text = "Practice report: " + countedText(static_cast<int>(counts.sessions), "session", "sessions") +
                       " of " + countedText(static_cast<int>(counts.players), "player", "players");
    if (sources.files > 0)
        text += " from " + std::to_string(sources.files) + (sources.files == 1 ? " file" : " files");
    if (counts.sessionsInWindow)
        text += ", " + std::to_string(*counts.sessionsInWindow) + " of them from " + counts.windowFrom + " on";
    std::vector<std::string> leftOut;
    if (sources.filesLeftOut > 0)
        leftOut.push_back(std::to_string(sources.filesLeftOut) + (sources.filesLeftOut == 1 ? " file" : " files") +
                          " left out");
    if (counts.duplicatesLeftOut > 0)
        leftOut.push_back(std::to_string(counts.duplicatesLeftOut) + " saved twice, counted once");
    if (!sources.sessionsLeftOut.empty())
        leftOut.push_back(countedText(static_cast<int>(sources.sessionsLeftOut.size()), "session", "sessions") +
                          " of a later version left out");
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        text += (i ? ", " : " (") + leftOut[i] + (i + 1 == leftOut.size() ? ")" : "");
    for (const std::string& session : sources.sessionsLeftOut)
        text += "\nLeft out: " + session;
    return text;
}

std::string textHeading(const ReportCounts& counts, const ReportSources& sources, const ReportOptions& options)
{
    const ReportWindow& window = options.window;
    std::string judged;
    if (window.from)
        judged = window.judgeInWindow
                     ? "\nThe sessions from " + *window.from + " to " + window.to + ", and the sums judged on them alone."
                     : "\nThe sessions, minutes and weeks from " + *window.from + " to " + window.to +
                           "; the sums judged on all the practice up to " + window.to + ".";
    return reportHeading(counts, sources) + judged + '\n' + wrapped(rulesText(options.fluentWithinMs));
}

std::string playerText(const PlayerTally& player, const ReportOptions& options)
{
    const PlayerSummary summary = playerSummary(player, options);
    std::string text = "\n== " + summary.name + ": " + headlineText(summary) + " ==\n";
    // The child's state first: what to practise, then the tables.
    text += wrapped("To practise next: " + practiseText(summary), "  ");
    for (const ReportTable& t : playerTables(player, options, ListCut::Cut))
        text += '\n' + aligned(forPeople(t));
    return text;
}

std::string classText(const ClassTally& tally)
{
    if (tally.players <= 1)
        return "";
    std::string text = "\n== The class ==\n\n" + aligned(classOverview(tally)) +
                       "(! not played for more than " + std::to_string(absentAfterDays) + " days)\n";
    // The grid of the whole class: how many are fluent in each sum.
    text += '\n' + aligned(classTables(tally, ListCut::Cut).back());
    return text;
}

}  // namespace app

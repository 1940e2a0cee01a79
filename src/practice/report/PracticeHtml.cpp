#include "practice/report/PracticeHtml.h"

#include <algorithm>

#include "practice/report/PracticeChart.h"
#include "practice/report/ReportComposer.h"
#include "practice/report/TeacherPage.h"

namespace app {

namespace {

// Columns for programs, which the CSV keeps: a person reads the sum, the date and the time.
bool forPeople(const std::string& column)
{
    return column != "player" && column != "session" && column != "a" && column != "b" &&
           !column.ends_with("_session");
}

// A detail table; on a narrow screen each row becomes a card of its cells, named.
std::string htmlTable(const ReportTable& t)
{
    std::string html = "<table class=\"cards " + markupEscaped(t.kind) + "\"><caption>" + markupEscaped(t.title) +
                       "</caption><thead><tr>";
    std::vector<std::string> heads;
    for (std::size_t c = 0; c < t.columns.size(); ++c) {
        std::string head = t.columns[c];
        std::replace(head.begin(), head.end(), '_', ' ');
        heads.push_back(markupEscaped(head));
        if (forPeople(t.columns[c]))
            html += "<th>" + heads.back() + "</th>";
    }
    html += "</tr></thead><tbody>";
    for (const auto& row : t.rows) {
        html += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c)
            if (forPeople(t.columns[c]))
                html += "<td" + std::string(t.numeric[c] ? " class=\"n\"" : c == 1 ? " class=\"sum\"" : "") +
                        " data-label=\"" + heads[c] + "\">" + markupEscaped(row[c]) + "</td>";
        html += "</tr>";
    }
    return html + "</tbody></table>\n";
}

}  // namespace

std::string htmlHead(const ReportCounts& counts, const ReportSources& sources)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width\">"
                       // An icon of its own, or the browser would fetch one.
                       "<link rel=\"icon\" href=\"data:,\">"
                       "<title>Practice report</title><style>" +
                       std::string(teacherStyle) + "</style></head><body>\n";
    return html + "<h1>Practice report</h1><p>" + markupEscaped(reportHeading(counts, sources)) + "</p>\n";
}

std::string htmlDetailsStart(const ReportOptions& options)
{
    return "<section class=\"details\">\n<details class=\"about\"><summary>What the colours and words mean</summary>"
           "<p class=\"rules\">" + markupEscaped(rulesText(options.fluentWithinMs)) + "</p></details>\n";
}

std::string htmlPlayer(const ChildSummary& child, const PlayerTally& player)
{
    return childSheetHtml(child, practiceChartSvg(player));
}

std::string htmlDetails(const PlayerTally& player, const ReportOptions& options)
{
    std::string html = "<details class=\"detail\"><summary>" + shownChildName(player.name) +
                       ": sessions, days, games, the sums met and the strategy groups</summary>\n";
    for (const ReportTable& t : playerTables(player, options, ListCut::Cut))
        html += htmlTable(t);
    return html + "</details>\n";
}

std::string htmlClass(const std::vector<ChildSummary>& children, const ReportWindow& window)
{
    return children.size() <= 1 ? std::string() : classSectionHtml(children, window);
}

std::string practiceReportHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options)
{
    return composedReport(sessions, options, ReportKind::Page);
}

std::string practiceClassHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options)
{
    return composedReport(sessions, options, ReportKind::ClassPage);
}

std::string practiceReportHtml(PracticeLogRead read, const ReportOptions& options)
{
    ReportSources sources;
    for (const LaterVersionSession& later : read.leftOut)
        sources.sessionsLeftOut.push_back(laterSessionName(later));
    return composedReport(std::move(read.sessions), options, ReportKind::Page, sources);
}

}  // namespace app

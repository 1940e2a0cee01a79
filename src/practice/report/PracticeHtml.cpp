#include "practice/report/PracticeHtml.h"

#include "practice/report/PracticeChart.h"
#include "practice/report/ReportComposer.h"
#include "practice/report/TeacherPage.h"

namespace app {

namespace {

// A detail table as people read it (forPeople); on a narrow screen each row
// becomes a card of its cells, named.
std::string htmlTable(const ReportTable& t)
{
    std::string html = "<table class=\"cards " + markupEscaped(t.kind) + "\"><caption>" + markupEscaped(t.title) +
                       "</caption><thead><tr>";
    std::vector<std::string> heads;
    for (const std::string& column : t.columns) {
        heads.push_back(markupEscaped(columnLabel(column)));
        html += "<th>" + heads.back() + "</th>";
    }
    html += "</tr></thead><tbody>";
    for (const auto& row : t.rows) {
        html += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c)
            html += "<td" + std::string(t.numeric[c] ? " class=\"n\"" : c == 0 ? " class=\"sum\"" : "") +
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
        html += htmlTable(forPeople(t));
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

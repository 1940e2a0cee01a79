/*
 * Builds the parts of the report's web page and starts the making of the whole. htmlHead leaves
 * the body open, the sections of the players and the class go into it, and htmlEnd closes it, so
 * the parts only make a page in that order. Texts are escaped where they are put into the markup;
 * the chart goes in as it is, being markup already. Both forms of practiceReportHtml hand over to
 * composedReport and differ in what they can say of the sources.
 */
#include "practice/report/PracticeHtml.h"

#include "practice/report/PracticeChart.h"
#include "practice/report/ReportComposer.h"

namespace app {

namespace {

std::string htmlTable(const ReportTable& t, bool withPlayer)
{
    // The index of the first column shown: 1 skips a leading "player" column, 0 shows all.
    const std::size_t first = !withPlayer && !t.columns.empty() && t.columns[0] == "player" ? 1 : 0;
    std::string html = "<table class=\"" + markupEscaped(t.kind) + "\"><caption>" + markupEscaped(t.title) + "</caption><thead><tr>";
    for (std::size_t c = first; c < t.columns.size(); ++c)
        html += "<th>" + markupEscaped(columnLabel(t.columns[c])) + "</th>";
    html += "</tr></thead><tbody>";
    for (const auto& row : t.rows) {
        html += "<tr>";
        // Starts where the heads did, or the cells would stand under the wrong ones. The index
        // counts from the full table, as numeric does.
        for (std::size_t c = first; c < row.size(); ++c)
            html += std::string(t.numeric[c] ? "<td class=\"n\">" : "<td>") + markupEscaped(row[c]) + "</td>";
        html += "</tr>";
    }
    return html + "</tbody></table>\n";
}

// The class names here are those written below: n for numeric cells, player for sections, about
// for the rules. In print each section starts a new page, except the first.
constexpr std::string_view style = R"(body{font-family:sans-serif;margin:1.5em;color:#000;background:#fff}
h1{font-size:1.5em}h2{font-size:1.25em;border-bottom:2px solid #0072B2}
table{border-collapse:collapse;margin:0.8em 0;font-size:0.9em}caption{text-align:left;font-weight:bold;padding:0.3em 0}
th,td{border:1px solid #BBB;padding:0.15em 0.5em;text-align:left}td.n{text-align:right}
svg{max-width:100%;height:auto}section.player{break-before:page}section.player:first-of-type{break-before:auto}
.about{max-width:45em}@media print{body{margin:0}}
)";

}  // namespace

std::string htmlHead(const ReportCounts& counts, const ReportSources& sources, const ReportOptions& options)
{
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width\">"
                       // An icon of its own, or the browser would fetch one.
                       "<link rel=\"icon\" href=\"data:,\">"
                       "<title>Practice report</title><style>" +
                       std::string(style) + "</style></head><body>\n";
    html += "<h1>Practice report</h1><p>" + markupEscaped(reportHeading(counts, sources)) + "</p>\n";
    html += "<p class=\"about\">" + markupEscaped(rulesText(options.fluentWithinMs)) + "</p>\n";
    return html;
}

std::string htmlPlayer(const PlayerTally& player, const ReportOptions& options)
{
    const PlayerSummary summary = playerSummary(player, options);
    std::string html = "<section class=\"player\"><h2>" + markupEscaped(summary.name) + "</h2>\n";
    html += "<p>" + markupEscaped(headlineText(summary)) + ".</p>\n";
    // The form without an XML declaration, which has no place inside HTML.
    html += practiceChartSvg(player) + "\n<p><b>To practise next:</b> " + markupEscaped(practiseText(summary)) + "</p>\n";
    // The heading already names the player, so the column is dropped.
    for (const ReportTable& t : playerTables(player, ListCut::Cut, options.fluentWithinMs))
        html += htmlTable(t, false);
    html += "</section>\n";
    return html;
}

std::string htmlClass(const ClassTally& tally)
{
    // With a single player there is nothing to compare, and the empty text adds no section.
    if (tally.players <= 1)
        return "";
    std::string html = "<section class=\"player\"><h2>The class</h2>\n";
    // Here the rows may belong to different players, so their column stays.
    for (const ReportTable& t : classTables(tally, ListCut::Cut))
        html += htmlTable(t, true);
    return html + "</section>\n";
}

std::string practiceReportHtml(const std::vector<PracticeSession>& sessions, const ReportOptions& options)
{
    return composedReport(sessions, options, ReportKind::Page);
}

std::string practiceReportHtml(PracticeLogRead read, const ReportOptions& options)
{
    ReportSources sources;
    // Only the sessions left out are filled in; the other fields of the sources keep their
    // defaults.
    for (const LaterVersionSession& later : read.leftOut)
        sources.sessionsLeftOut.push_back(laterSessionName(later));
    // read is this function's own, so its sessions can be moved out rather than copied.
    return composedReport(std::move(read.sessions), options, ReportKind::Page, sources);
}

}  // namespace app

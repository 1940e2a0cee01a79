/*
 * Builds the HTML of the report's class and child sections as strings, from child summaries that
 * are already worked out. The class section holds a table with a row a child and then the strategy
 * grid; a child's sheet joins their chart, the sums to practise and the weekly line. Fact names,
 * badges and bars come from small helpers, and the states' colours and symbols come from the
 * fluency looks, so that grid, legend and lists agree. Cells carry a label and class names that
 * the style sheet in teacherStyle relies on.
 */
#include "practice/report/TeacherPage.h"

#include "practice/names/SafeText.h"
#include "practice/report/FluencyLegend.h"
#include "practice/report/PracticeChart.h"
#include "practice/report/PracticeTables.h"
#include "practice/report/ProgressLine.h"

namespace app {

namespace {

// How many sums a list of the class page shows before "+N more".
constexpr std::size_t classListLength = 3;
// And a child's page.
constexpr std::size_t wrongListLength = 8, slowListLength = 4;
// The grid's bars, in the drawing's pixels.
constexpr int barWidth = 60, barHeight = 12;

std::string minutes(std::int64_t ms) { return minutesText(ms); }

// Uses the true minus sign U+2212 rather than a hyphen: 3 gives "+3", -3 gives "−3" and 0 stays
// "0" without a sign.
std::string signedNumber(int n) { return (n > 0 ? "+" : n < 0 ? "\u2212" : "") + std::to_string(n < 0 ? -n : n); }

// Names at most length facts and counts the rest: with 5 facts and a length of 3, three names are
// followed by " +2 more". No facts give an empty text.
std::string factNames(const std::vector<FactRef>& facts, std::size_t length)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < facts.size() && i < length; ++i)
        names.push_back(factName(facts[i]));
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    if (facts.size() > length)
        text += " +" + std::to_string(facts.size() - length) + " more";
    return text;
}

// The label is repeated in data-label because the narrow-screen rules hide the table's head and
// show that attribute in its place. The html goes in as it is, so a caller must escape it first.
std::string cell(std::string_view label, const std::string& html, std::string_view kind = "")
{
    return "<td" + (kind.empty() ? std::string() : " class=\"" + std::string(kind) + "\"") + " data-label=\"" +
           std::string(label) + "\">" + html + "</td>";
}

// A symbol of the chart in a box of its colour, as a small picture of its own.
std::string stateBadge(Fluency state)
{
    const FluencyLook& style = fluencyLook(state);
    return "<svg class=\"badge\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 12 12\" width=\"12\" height=\"12\" "
           "role=\"img\" aria-label=\"" +
           std::string(style.name) + "\"><rect width=\"12\" height=\"12\" fill=\"" + svgColour(style.fill) +
           "\" stroke=\"#BBBBBB\"/>" + chartSymbolSvg(style.symbol, 2, 2, style.ink) + "</svg>";
}

std::string legendHtml()
{
    std::string html = "<p class=\"legend\">";
    for (const FluencyLook& look : fluencyLegend)
        html += "<span>" + stateBadge(look.fluency) + ' ' + markupEscaped(look.name) + "</span> ";
    return html + "</p>\n";
}

// The group's sums of one child as a bar in the chart's colours, a part a
// state, with the sums of each state named in its title.
std::string groupBar(const ChildSummary& child, Strategy group, int& fluent, int& sums)
{
    std::string titled, parts;
    int x = 0;
    fluent = sums = 0;
    // One list a state, in the legend's order, so that every bar has its parts in the same
    // sequence.
    std::vector<std::pair<Fluency, std::vector<FactRef>>> byState;
    for (const FluencyLook& look : fluencyLegend)
        byState.push_back({look.fluency, {}});
    // Ordered pairs are counted, so 2, 3 and 3, 2 are two sums. The states lie in rows of factSide
    // whatever the child's range, so largestAddend must be below factSide or the index would run
    // into another row.
    for (int a = 0; a <= child.largestAddend; ++a)
        for (int b = 0; b <= child.largestAddend; ++b)
            if (strategyOf({a, b}) == group) {
                ++sums;
                const Fluency state = child.states[static_cast<std::size_t>(a * factSide + b)];
                for (auto& [known, facts] : byState)
                    if (known == state)
                        facts.push_back({a, b});
            }
    for (const auto& [state, facts] : byState) {
        if (facts.empty())
            continue;
        const FluencyLook& style = fluencyLook(state);
        if (state == Fluency::Fluent)
            fluent = static_cast<int>(facts.size());
        // Whole pixels, rounded down: of 7 sums, 3 take 180 / 7 = 25 and 4 take 240 / 7 = 34, so
        // 59 of the 60 are filled and the last stays bare inside the frame. sums cannot be 0 here,
        // as this state has at least one.
        const int w = static_cast<int>(facts.size()) * barWidth / sums;
        parts += "<rect x=\"" + std::to_string(x) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
                 std::to_string(barHeight) + "\" fill=\"" + svgColour(style.fill) + "\"/>";
        // A part narrower than 10 shows its colour only; its sums are still named in the title. At
        // width 25 the symbol starts 25 / 2 - 4 = 8 pixels into the part.
        if (w >= 10)
            parts += chartSymbolSvg(style.symbol, x + w / 2 - 4, 2, style.ink);
        x += w;
        std::string names;
        for (FactRef f : facts)
            names += (names.empty() ? "" : ", ") + factName(f);
        titled += (titled.empty() ? "" : "; ") + std::string(style.name) + ": " + names;
    }
    // The frame comes last so that it is drawn over the parts.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(barWidth) + ' ' +
           std::to_string(barHeight) + "\" width=\"" + std::to_string(barWidth) + "\" height=\"" +
           std::to_string(barHeight) + "\" role=\"img\"><title>" + markupEscaped(titled) + "</title>" + parts +
           "<rect width=\"" + std::to_string(barWidth) + "\" height=\"" + std::to_string(barHeight) +
           "\" fill=\"none\" stroke=\"#888888\"/></svg>";
}

}  // namespace

// The class names and data-label attributes here must match those written by the functions of this
// page. Up to 700 pixels wide, a table of class cards becomes a block a row, each cell led by its
// label except the first. Tables inside details do so already up to 1100 pixels. In print, details
// are hidden and every section of class child starts on a new page.
const std::string_view teacherStyle =
    R"(body{font-family:sans-serif;margin:1em;color:#000;background:#fff}
h1{font-size:1.4em;margin:0.2em 0}h2{font-size:1.2em;border-bottom:2px solid #0072B2;margin:0.8em 0 0.3em}
h3{font-size:1em;margin:0.5em 0 0.2em}
table{border-collapse:collapse;margin:0.4em 0;font-size:0.85em}caption{text-align:left;font-weight:bold;padding:0.3em 0}
th,td{border:1px solid #BBB;padding:0.1em 0.4em;text-align:left;vertical-align:middle}th{background:#EEE}
td.n{text-align:right}td.sum,td.nowrap{white-space:nowrap}
td.absent,b.absent-note{background:#D55E00;color:#FFF;font-weight:bold}
.legend span{white-space:nowrap;margin-right:0.8em}svg.badge{vertical-align:-1px}
.grid td svg{vertical-align:middle;margin-right:0.2em}table.grid td{padding:0.05em 0.25em}
svg{max-width:100%;height:auto}.chart svg{width:100%;max-width:600px}
.sheet{display:flex;flex-wrap:wrap;gap:0.5em 2em;align-items:flex-start}
ul.practise{list-style:none;padding:0;margin:0.2em 0}ul.practise li{margin:0.15em 0;white-space:nowrap}
p.headline{margin:0.2em 0 0.5em}
details>summary{cursor:pointer;padding:0.6em 0;min-height:44px;box-sizing:border-box;font-weight:bold}
.about{max-width:45em}
@media print{body{margin:0;font-size:10.5pt}details,.screen{display:none}
section.child{break-before:page;break-inside:avoid}.strategies{break-inside:avoid}table.overview,table.grid{font-size:8pt}h2{margin:0.4em 0 0.2em}
.chart svg{max-width:560px}}
@page{margin:10mm}
@media (max-width:700px){body{margin:0.5em}h1{font-size:1.15em}.cards,.cards tbody,.cards tr,.cards td{display:block}
.cards thead{display:none}.cards tr{border:1px solid #BBB;margin:0.5em 0;padding:0.2em}
.cards td{border:0;padding:0.1em 0.2em}.cards td::before{content:attr(data-label) ": ";font-weight:bold}
.cards td:first-child::before{content:none}.cards td:first-child{font-weight:bold}}
@media (max-width:1100px){details .cards,details .cards tbody,details .cards tr,details .cards td{display:block}
details .cards thead{display:none}details .cards tr{border:1px solid #BBB;margin:0.5em 0;padding:0.2em}
details .cards td{display:inline-block;border:0;padding:0.1em 0.6em 0.1em 0.2em}
details .cards td::before{content:attr(data-label) ": ";font-weight:bold}
details .cards td:first-child{display:block;font-weight:bold}details .cards td:first-child::before{content:none}}
)";

// Escaping comes last, after shownText has made its changes, so the result can go straight into
// markup and must not be escaped again.
std::string shownChildName(const std::string& name)
{
    return markupEscaped(name.empty() ? std::string("(no name)") : shownText(name));
}

// One row a child in the order given, then the grid in the same order. The headings and the cells'
// labels are written separately and must be kept the same by hand.
std::string classSectionHtml(const std::vector<ChildSummary>& children, const ReportWindow& window)
{
    std::string html = "<section class=\"class\"><h2>The class</h2>\n<p>";
    // Without a from date the text says "from the first". If dayNumber gives nothing for
    // window.to, day 0 is used for the Monday, so the page is still made.
    html += "Sessions " + (window.from ? "from " + *window.from : std::string("from the first")) + " to " + window.to +
            (window.judgeInWindow ? "; the sums' states are judged on these sessions alone."
                                  : "; the sums' states are judged on all the practice up to " + window.to + ".") +
            " This week runs from Monday " + dateOfDay(mondayOf(dayNumber(window.to).value_or(0))) +
            ". <b class=\"absent-note\">Marked</b>: not played for more than " + std::to_string(absentAfterDays) +
            " days.</p>\n";
    html += "<table class=\"overview cards\"><thead><tr><th>Child</th><th>Sessions</th><th>Minutes this week</th>"
            "<th>Minutes last week</th><th>Last played</th><th>Fluent now</th><th>Since last week</th>"
            "<th>Getting wrong</th><th>Right but slow</th></tr></thead><tbody>";
    for (const ChildSummary& c : children) {
        // No value means never played; 0, 1 and 5 give "today", "1 day ago" and "5 days ago".
        std::string last = "never";
        if (c.daysSincePlayed)
            last = *c.daysSincePlayed == 0 ? "today"
                                           : std::to_string(*c.daysSincePlayed) +
                                                 (*c.daysSincePlayed == 1 ? " day ago" : " days ago");
        html += "<tr>" + cell("Child", shownChildName(c.name)) + cell("Sessions", std::to_string(c.sessions), "n") +
                cell("Minutes this week", minutes(c.thisWeekMs), "n") +
                cell("Minutes last week", minutes(c.lastWeekMs), "n") +
                cell("Last played", last, c.absent ? "absent nowrap" : "nowrap") +
                cell("Fluent now", std::to_string(c.fluentNow) + " of " + std::to_string(c.sumsInRange), "n nowrap") +
                cell("Since last week", signedNumber(c.fluentChangeThisWeek), "n") +
                cell("Getting wrong", factNames(c.wrong, classListLength), "nowrap") +
                cell("Right but slow", factNames(c.slow, classListLength), "nowrap") + "</tr>";
    }
    html += "</tbody></table>\n";
    return html + strategyGridHtml(children) + "</section>\n";
}

std::string strategyGridHtml(const std::vector<ChildSummary>& children)
{
    std::string html = "<div class=\"strategies\"><h2>Sums by strategy</h2>\n" + legendHtml() +
                       "<table class=\"grid cards\"><thead><tr><th>Child</th>";
    for (Strategy s : strategies)
        html += "<th>" + markupEscaped(strategyName(s)) + "</th>";
    html += "</tr></thead><tbody>";
    for (const ChildSummary& c : children) {
        html += "<tr>" + cell("Child", shownChildName(c.name));
        for (Strategy s : strategies) {
            int fluent = 0, sums = 0;
            const std::string bar = groupBar(c, s, fluent, sums);
            // A group with no sums in the child's range gets an empty cell, which keeps the later
            // columns in place; otherwise 4 fluent of 9 shows as the bar and "4/9".
            html += sums == 0 ? cell(strategyName(s), "")
                              : cell(strategyName(s), bar + std::to_string(fluent) + "/" + std::to_string(sums),
                                     "nowrap");
        }
        html += "</tr>";
    }
    return html + "</tbody></table></div>\n";
}

std::string practiseListHtml(const ChildSummary& child)
{
    std::string html = "<ul class=\"practise\">";
    // Shared by both lists, each with its own limit: of 10 wrong sums 8 are listed and a last item
    // says "+2 more getting it wrong".
    const auto items = [&](const std::vector<FactRef>& facts, std::size_t length, Fluency state, const char* why) {
        for (std::size_t i = 0; i < facts.size() && i < length; ++i)
            html += "<li>" + stateBadge(state) + ' ' + factName(facts[i]) + " <small>" + why + "</small></li>";
        if (facts.size() > length)
            html += "<li><small>+" + std::to_string(facts.size() - length) + " more " + why + "</small></li>";
    };
    items(child.wrong, wrongListLength, Fluency::NeedsPractice, "getting it wrong");
    items(child.slow, slowListLength, Fluency::Slow, "right but slow");
    if (child.wrong.empty() && child.slow.empty())
        html += "<li>nothing yet</li>";
    return html + "</ul>";
}

// chartSvg goes into the page unchanged, so it must be finished markup.
std::string childSheetHtml(const ChildSummary& child, const std::string& chartSvg)
{
    std::string html = "<section class=\"child\"><h2>" + shownChildName(child.name) + "</h2>\n";
    html += "<p class=\"headline\"><b>" + std::to_string(child.fluentNow) + " of " + std::to_string(child.sumsInRange) +
            " sums fluent</b> (" + signedNumber(child.fluentChangeThisWeek) + " since last week); " +
            std::to_string(child.sessions) + (child.sessions == 1 ? " session" : " sessions") + ", " +
            minutes(child.thisWeekMs) + " minutes this week, " + minutes(child.lastWeekMs) + " last week" +
            (child.lastPlayed ? "; last played " + *child.lastPlayed : std::string()) + ".</p>\n";
    html += "<div class=\"sheet\"><div class=\"chart\">" + chartSvg + "</div>\n<div class=\"next\"><h3>To practise next</h3>" +
            practiseListHtml(child) + "</div>\n<div class=\"weeks\"><h3>Progress by week</h3>" +
            progressLineSvg(child.weeks, child.sumsInRange) + "</div></div>\n</section>\n";
    return html;
}

}  // namespace app

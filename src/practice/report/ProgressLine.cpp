/*
 * Draws a child's weekly fluent sums as one SVG string, built from front to back: background, axes
 * and captions, the line, then a point with a tooltip for each week. All positions are whole
 * pixels taken from the margins below, and two small functions map a week's index and its figure
 * to them. Without weeks it stops after the axes and says so.
 */
#include "practice/report/ProgressLine.h"

#include <algorithm>

namespace app {

namespace {

// The drawing's own pixels: the plot between the margins, the week labels under it.
constexpr int width = 340, height = 128;
constexpr int left = 34, right = 10, top = 18, bottom = 30;
// Leaves a plot 296 wide and 80 high.
constexpr int plotWidth = width - left - right, plotHeight = height - top - bottom;
// Past this many weeks only every so many are labelled.
constexpr std::size_t labelledWeeks = 8;
constexpr const char* lineColour = "#0072B2";

std::string number(int n) { return std::to_string(n); }

// The words go in unescaped, so they must hold no markup characters.
std::string text(int x, int y, const std::string& words, const char* anchor)
{
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" + words + "</text>";
}

}  // namespace

std::string progressLineSvg(const std::vector<WeekPoint>& weeks, int sumsInRange)
{
    // At least 1, as yOf divides by it.
    const int most = std::max(1, sumsInRange);
    std::string svg = "<svg class=\"progress\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + number(width) +
                      ' ' + number(height) + "\" width=\"" + number(width) + "\" height=\"" + number(height) +
                      "\" font-family=\"sans-serif\" font-size=\"10\" role=\"img\">"
                      "<title>Sums fluent at the end of each week</title>";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>";
    svg += "<path d=\"M" + number(left) + ',' + number(top) + "V" + number(top + plotHeight) + "H" +
           number(left + plotWidth) + "\" fill=\"none\" stroke=\"#888888\"/>";
    svg += text(left - 4, top + 4, number(sumsInRange), "end") + text(left - 4, top + plotHeight + 3, "0", "end");
    svg += text(left + plotWidth / 2, 11, "sums fluent at the end of each week", "middle");
    if (weeks.empty())
        return svg + text(left + plotWidth / 2, top + plotHeight / 2, "no week played yet", "middle") + "</svg>";

    const std::size_t n = weeks.size();
    const auto xOf = [&](std::size_t i) {
        // A single week stands in the middle, which also avoids dividing by n - 1 = 0. Otherwise
        // the points keep 6 pixels from either end: three weeks fall at 40, 182 and 324.
        return n == 1 ? left + plotWidth / 2 : left + 6 + static_cast<int>(i * (plotWidth - 12) / (n - 1));
    };
    // SVG's y grows downwards, so the height is taken off the base line: 25 of 50 gives 98 - 40 =
    // 58. Figures above the range stay at the top.
    const auto yOf = [&](int fluent) { return top + plotHeight - std::min(fluent, most) * plotHeight / most; };
    // Rounds up: 8 weeks label each one, 9 every second, 20 every third.
    const std::size_t every = (n + labelledWeeks - 1) / labelledWeeks;
    std::string line;
    for (std::size_t i = 0; i < n; ++i)
        line += (i ? " " : "") + number(xOf(i)) + ',' + number(yOf(weeks[i].fluentAtEnd));
    svg += "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"" + lineColour + "\" stroke-width=\"2\"/>";
    for (std::size_t i = 0; i < n; ++i) {
        const WeekPoint& w = weeks[i];
        svg += "<circle cx=\"" + number(xOf(i)) + "\" cy=\"" + number(yOf(w.fluentAtEnd)) + "\" r=\"2.5\" fill=\"" +
               lineColour + "\"><title>week of " + w.monday + ": " + number(w.fluentAtEnd) + " fluent, " +
               number(w.sessions) + (w.sessions == 1 ? " session" : " sessions") + "</title></circle>";
        // The last week is labelled even off the step, so the latest figure can always be read.
        const bool labelled = i % every == 0 || i + 1 == n;
        if (labelled) {
            svg += text(xOf(i), yOf(w.fluentAtEnd) - 5, number(w.fluentAtEnd), "middle");
            // Drops the year and its dash from YYYY-MM-DD; substr throws if the text is shorter
            // than five characters.
            svg += text(xOf(i), height - bottom + 13, w.monday.substr(5), "middle");
        }
    }
    svg += text(left + plotWidth / 2, height - 3, "weeks from Monday (month-day)", "middle");
    return svg + "</svg>";
}

}  // namespace app

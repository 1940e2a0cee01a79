/*
 * Lays out a player's addition chart as calls on a ChartPainter, whatever the back end makes of
 * them. The paper comes first, as the rest is drawn over it; then the title, the digits of both
 * axes, the cells and the legend. Cells and legend take their looks from the same rows, so they
 * can't disagree.
 */
#include "practice/report/ChartPainter.h"

#include "practice/report/PracticeTables.h"

namespace app {

std::string chartTitle(const PlayerTally& player)
{
    // An unnamed player with 12 fluent sums gets "Sums, 12 fluent".
    return (player.name.empty() ? std::string("Sums") : player.name + ": sums") + ", " +
           std::to_string(fluentCount(player)) + " fluent";
}

void paintChart(const PlayerTally& player, ChartPainter& painter)
{
    using namespace chart;
    painter.paper(paper);
    painter.text(width / 2, 8, chartTitle(player), text, ChartAnchor::Middle);
    painter.text(left - 16, top - 14, "+", text, ChartAnchor::Start);
    for (int i = 0; i < factSide; ++i) {
        const std::string digit = std::to_string(i);
        painter.text(left + i * cellWidth + cellWidth / 2, top - 14, digit, text, ChartAnchor::Middle);
        painter.text(left - 16, top + i * cellHeight + 6, digit, text, ChartAnchor::Start);
    }
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b) {
            const Fluency fluency = fluencyOf(player.fact(a, b));
            const FluencyLook& look = fluencyLook(fluency);
            // The sum 2 + 3 has its corner at x = 28 + 3 * 40 = 148, y = 40 + 2 * 20 = 80.
            const int x = left + b * cellWidth, y = top + a * cellHeight;
            painter.beginItem(factName({a, b}) + ": " + std::string(look.name));
            // One pixel in on each side, which leaves a gap of two between neighbours.
            painter.box({x + 1, y + 1, cellWidth - 2, cellHeight - 2}, look.fill, line,
                        fluency == Fluency::NeverShown ? ChartEdge::Dashed : ChartEdge::Solid);
            painter.text(x + 5, y + 6, std::to_string(a + b), look.ink, ChartAnchor::Start);
            painter.symbol(look.symbol, x + cellWidth - 14, y + 6, look.ink);
            painter.endItem();
        }
    for (std::size_t i = 0; i < fluencyLegend.size(); ++i) {
        const FluencyLook& look = fluencyLegend[i];
        // Filled row by row: entry 3 goes to column 1, row 1, so its x is 28 + 200 = 228.
        const int column = static_cast<int>(i) % legendColumns, row = static_cast<int>(i) / legendColumns;
        const int x = left + column * legendColumnWidth, y = legendTop + row * legendRow;
        painter.box({x, y, 12, 12}, look.fill, line, ChartEdge::Solid);
        painter.symbol(look.symbol, x + 2, y + 2, look.ink);
        painter.text(x + 18, y + 2, look.name, text, ChartAnchor::Start);
    }
}

}  // namespace app

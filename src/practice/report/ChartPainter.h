#pragma once

#include <cstdint>
#include <string_view>

#include "practice/report/FluencyLegend.h"

namespace app {

// What the chart's one layout (paintChart) draws with, in the chart's own
// pixels; each back end (SVG, PNG) draws it in its own way.
struct ChartBox {
    int x, y, width, height;
};
enum class ChartEdge { Solid, Dashed };
enum class ChartAnchor { Start, Middle };  // text starts at x, or is centred on it

class ChartPainter {
public:
    virtual ~ChartPainter() = default;
    virtual void paper(std::uint32_t colour) = 0;
    // A box filled, its edge a line one pixel wide inside it.
    virtual void box(ChartBox box, std::uint32_t fill, std::uint32_t edge, ChartEdge kind) = 0;
    // A line of text whose 8-pixel-high line starts at y; 8 pixels a letter
    // in the game's font, or the back end's plain text.
    virtual void text(int x, int y, std::string_view text, std::uint32_t ink, ChartAnchor anchor) = 0;
    // A symbol in an 8x8 box at x, y.
    virtual void symbol(ChartSymbol symbol, int x, int y, std::uint32_t ink) = 0;
    // What is drawn between these two is one thing with a name (a cell and
    // its state), for a back end that can tell it.
    virtual void beginItem(std::string_view name) = 0;
    virtual void endItem() = 0;
};

// The chart's geometry in its own pixels (the PNG draws each `scale` times).
namespace chart {
inline constexpr int cellWidth = 40, cellHeight = 20;
inline constexpr int left = 28, top = 40;
inline constexpr int width = left + factSide * cellWidth + 12;
inline constexpr int legendTop = top + factSide * cellHeight + 12;
inline constexpr int legendColumns = 2, legendColumnWidth = 200, legendRow = 14;
inline constexpr int legendRows = (static_cast<int>(fluencyLegend.size()) + legendColumns - 1) / legendColumns;
inline constexpr int height = legendTop + legendRows * legendRow + 6;
inline constexpr std::uint32_t paper = 0xFFFFFF, text = 0x000000, line = 0xBBBBBB;
}  // namespace chart

std::string chartTitle(const PlayerTally& player);

// The addition table of one player, a + b with a down the side and b across
// the top, each cell in the colour and with the symbol of its state, and the
// legend below: laid out once, for every back end.
void paintChart(const PlayerTally& player, ChartPainter& painter);

}  // namespace app

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "practice/tally/PracticeTally.h"

namespace app {

// The addition table of one player: a + b with a down the side and b across
// the top, each cell in the colour and with the symbol of its fluency, so that
// it reads without telling colours apart: blue with a tick fluent, orange with
// an hourglass accurate but slow, vermilion with a cross needs practice, sky
// blue with a dot too few tries yet, grey with a ring shown but not
// answered, white and empty never shown. The colours are Okabe and Ito's,
// told apart by colour-blind eyes as well.
enum class ChartSymbol { Tick, Hourglass, Cross, Dot, Ring, None };

struct ChartStyle {
    std::uint32_t fill;  // 0xRRGGBB
    std::uint32_t ink;   // of the sum and the symbol
    ChartSymbol symbol;
    std::string_view label;
};
const ChartStyle& chartStyle(Fluency fluency);
// The legend's order: the best known first.
inline constexpr std::array<Fluency, 6> chartLegend{Fluency::Fluent,        Fluency::TooFewTries,
                                                    Fluency::Slow,          Fluency::NeedsPractice,
                                                    Fluency::NotAnswered,   Fluency::NeverShown};

// The chart's geometry in its own pixels (the PNG draws each `scale` times).
namespace chart {
inline constexpr int cellWidth = 40, cellHeight = 20;
inline constexpr int left = 28, top = 40;
inline constexpr int width = left + factSide * cellWidth + 12;
inline constexpr int legendTop = top + factSide * cellHeight + 12;
inline constexpr int legendRow = 14;
inline constexpr int height = legendTop + 3 * legendRow + 6;
inline constexpr std::uint32_t paper = 0xFFFFFF, text = 0x000000, line = 0xBBBBBB;
}  // namespace chart

std::string chartTitle(const PlayerTally& player);

// Text as it stands in SVG or HTML: & < > " ' as entities.
std::string markupEscaped(std::string_view text);

// The chart as an SVG picture (no script, no font fetched).
std::string practiceChartSvg(const PlayerTally& player);
// The same as a file of its own: an XML declaration before it.
std::string practiceChartSvgFile(const PlayerTally& player);
// The chart as a PNG, each pixel drawn scale x scale; empty if it failed.
std::string practiceChartPng(const PlayerTally& player, int scale);

}  // namespace app

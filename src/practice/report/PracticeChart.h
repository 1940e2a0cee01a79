#pragma once

#include <string>
#include <string_view>

#include "practice/report/ChartPainter.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// Text as it stands in SVG or HTML: & < > " ' as entities.
std::string markupEscaped(std::string_view text);

// The chart as an SVG picture (no script, no font fetched).
std::string practiceChartSvg(const PlayerTally& player);
// The same as a file of its own: an XML declaration before it.
std::string practiceChartSvgFile(const PlayerTally& player);
// The chart as a PNG, each pixel drawn scale x scale; empty if it failed.
std::string practiceChartPng(const PlayerTally& player, int scale);

}  // namespace app

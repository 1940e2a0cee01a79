#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "practice/tally/PracticeTally.h"

namespace app {

// Each state of a sum as every view names and shows it: the text, the CSV
// and the page by its name, the chart (SVG and PNG) by its colour and symbol
// as well, so that it reads without telling colours apart. The colours are
// Okabe and Ito's, told apart by colour-blind eyes as well. A new state is
// one row here; its place in the rows is its place in the legend. A new
// symbol is drawn by each of the chart's back ends (PracticeChartSvg.cpp,
// PracticeChartPng.cpp), whose switches the compiler checks.
enum class ChartSymbol { Tick, Hourglass, Cross, Dot, Ring, None };

struct FluencyLook {
    Fluency fluency;
    std::string_view name;
    std::uint32_t fill;  // 0xRRGGBB
    std::uint32_t ink;   // of the sum and the symbol
    ChartSymbol symbol;
};

// The legend's order: the best known first.
inline constexpr std::array fluencyLegend{
    FluencyLook{Fluency::Fluent, "fluent", 0x0072B2, 0xFFFFFF, ChartSymbol::Tick},
    FluencyLook{Fluency::TooFewTries, "too few tries yet", 0x56B4E9, 0x000000, ChartSymbol::Dot},
    FluencyLook{Fluency::Slow, "accurate but slow", 0xE69F00, 0x000000, ChartSymbol::Hourglass},
    FluencyLook{Fluency::NeedsPractice, "needs practice", 0xD55E00, 0xFFFFFF, ChartSymbol::Cross},
    FluencyLook{Fluency::NotAnswered, "shown, not answered", 0xDDDDDD, 0x333333, ChartSymbol::Ring},
    FluencyLook{Fluency::NeverShown, "never shown", 0xFFFFFF, 0xAAAAAA, ChartSymbol::None},
};

// The row of a state (the last row for a state without one, which the
// legend's test rules out).
const FluencyLook& fluencyLook(Fluency fluency);

}  // namespace app

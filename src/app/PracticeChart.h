#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/PracticeLog.h"
#include "machine/Screen.h"

namespace app {

// The addition table as the game's screen would show it: a 10x10 grid of
// a + b (a down the side, b across the top), each cell in the colour of how
// well its sum is known, with a legend. On black, the green, red and brown of
// the game's first palette, in its 8x8 font.
machine::Screen practiceChart(const PracticeLog& log);
inline constexpr machine::Colors practiceChartColors{0, 0};

// Writes the chart as a PNG, whole or not at all, never over one of the
// inputs; false, with why, when the file cannot be written.
bool writePracticeChart(const PracticeLog& log, const std::filesystem::path& file,
                        const std::vector<std::filesystem::path>& inputs, std::string& why);

}  // namespace app

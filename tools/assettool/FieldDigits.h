#pragma once

#include <string_view>

#include "machine/Screen.h"

namespace assettool {

struct DigitColours {
    int set = 3;
    int clear = 0;
};

// As the play field shows its numbers.
inline constexpr DigitColours fieldDigitColours{3, 0};

// A number drawn with the game's 7x7 digit glyphs, one 8-pixel cell a
// character; a blank clears its 7x7 cell, as the game's blank glyph does.
void drawDigits(machine::Screen& screen, int x, int y, std::string_view text, DigitColours colours);

}  // namespace assettool

#pragma once

#include <array>
#include <string_view>

#include "assettool/ArtGrid.h"
#include "machine/Screen.h"

namespace assettool {

// Drawing on a screen of colour indices while composing pictures. Everything
// is clipped to the screen; corners are included.
void fillRect(machine::Screen& screen, int x1, int y1, int x2, int y2, int colour);
void frameRect(machine::Screen& screen, int x1, int y1, int x2, int y2, int colour);
void putPixel(machine::Screen& screen, int x, int y, int colour);

// Colour each art colour is drawn in; -1 leaves the screen pixel as it is.
using ColourMap = std::array<int, 4>;
inline constexpr ColourMap opaqueColours{0, 1, 2, 3};

void drawArt(machine::Screen& screen, int x, int y, const Art& art, const ColourMap& colours = opaqueColours);

// Exclusive-or of the art onto the screen, the way the game puts most images up.
void xorArt(machine::Screen& screen, int x, int y, const Art& art);

enum class Spacing {
    Cells,         // every character takes its 8-pixel cell, as on the text grid
    Proportional,  // each glyph as wide as its ink and one column of space
};

struct TextStyle {
    int colour = 3;
    int scaleX = 1;
    int scaleY = 1;
    Spacing spacing = Spacing::Cells;
};

// Text in the game's 8x8 font; only the set pixels of the glyphs are drawn.
void drawText(machine::Screen& screen, int x, int y, std::string_view text, const TextStyle& style);
int textWidth(std::string_view text, const TextStyle& style);

// The same text centred on the column centreX.
void drawTextCentred(machine::Screen& screen, int centreX, int y, std::string_view text, const TextStyle& style);

}  // namespace assettool

#include "assettool/FieldDigits.h"

#include <array>

#include "assettool/Canvas.h"

namespace assettool {

namespace {

// The game's 7x7 digit glyphs, 0 to 9, for pictures that show the field.
constexpr std::array<std::array<std::string_view, 7>, 10> digitPatterns = {{
    {"..###..", ".##.##.", "##...##", "##...##", "##...##", ".##.##.", "..###.."},
    {"..##...", ".###...", "..##...", "..##...", "..##...", "..##...", "######."},
    {".####..", "##..##.", "....##.", "..###..", ".##....", "##..##.", "######."},
    {".####..", "##..##.", "....##.", "..###..", "....##.", "##..##.", ".####.."},
    {"...###.", "..####.", ".##.##.", "##..##.", "#######", "....##.", "...####"},
    {"######.", "##.....", "#####..", "....##.", "....##.", "##..##.", ".####.."},
    {"..###..", ".##....", "##.....", "#####..", "##..##.", "##..##.", ".####.."},
    {"######.", "##..##.", "....##.", "...##..", "..##...", "..##...", "..##..."},
    {".####..", "##..##.", "##..##.", ".####..", "##..##.", "##..##.", ".####.."},
    {".####..", "##..##.", "##..##.", ".#####.", "....##.", "...##..", ".###..."},
}};

}  // namespace

void drawDigits(machine::Screen& screen, int x, int y, std::string_view text, DigitColours colours)
{
    for (char c : text) {
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 7; ++gx) {
                bool set = c >= '0' && c <= '9' && digitPatterns[static_cast<std::size_t>(c - '0')][gy][gx] == '#';
                putPixel(screen, x + gx, y + gy, set ? colours.set : colours.clear);
            }
        x += 8;
    }
}

}  // namespace assettool

/*
 * Draws rectangles, pictures and text into a 320x200 screen of colour indices. Rectangles, text
 * and plain pictures all end in putPixel, which drops whatever falls off the screen, so callers
 * may pass positions partly or wholly outside; xorArt makes the same check itself. Drawing and
 * measuring text share glyphSpan, so centred text is measured with the spacing it is drawn with.
 */
#include "assettool/Canvas.h"

#include <algorithm>

#include "machine/Font.h"

namespace assettool {

using machine::screenHeight;
using machine::screenWidth;

void putPixel(machine::Screen& screen, int x, int y, int colour)
{
    if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight)
        screen.at(x, y) = static_cast<std::uint8_t>(colour & 3);
}

void fillRect(machine::Screen& screen, int x1, int y1, int x2, int y2, int colour)
{
    // Both corners belong to the rectangle and may come in either order.
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            putPixel(screen, x, y, colour);
}

void frameRect(machine::Screen& screen, int x1, int y1, int x2, int y2, int colour)
{
    fillRect(screen, x1, y1, x2, y1, colour);
    fillRect(screen, x1, y2, x2, y2, colour);
    fillRect(screen, x1, y1, x1, y2, colour);
    fillRect(screen, x2, y1, x2, y2, colour);
}

// Each pixel's index is looked up in the map; a negative entry leaves the screen as it was, which
// makes that colour transparent.
void drawArt(machine::Screen& screen, int x, int y, const Art& art, const ColourMap& colours)
{
    for (int ay = 0; ay < art.height; ++ay)
        for (int ax = 0; ax < art.width; ++ax)
            if (int colour = colours[art.at(ax, ay)]; colour >= 0)
                putPixel(screen, x + ax, y + ay, colour);
}

// Drawing the same picture twice at the same place restores the screen, and pixels of colour 0
// change nothing.
void xorArt(machine::Screen& screen, int x, int y, const Art& art)
{
    for (int ay = 0; ay < art.height; ++ay)
        for (int ax = 0; ax < art.width; ++ax)
            if (x + ax >= 0 && x + ax < screenWidth && y + ay >= 0 && y + ay < screenHeight)
                screen.at(x + ax, y + ay) ^= art.at(ax, ay);
}

namespace {

constexpr int spaceColumns = 4;

// First column and number of columns a glyph takes, before scaling: its cell,
// or with proportional spacing its ink and one blank column after it.
struct GlyphSpan {
    int first;
    int advance;
};

GlyphSpan glyphSpan(unsigned char code, Spacing spacing)
{
    if (spacing == Spacing::Cells)
        return {0, 8};
    // All eight rows are merged into one byte whose highest bit is the leftmost column. The loops
    // below end because a glyph without ink has already returned.
    std::uint8_t ink = 0;
    for (auto row : machine::fontGlyph(code))
        ink |= row;
    if (ink == 0)
        return {0, spaceColumns};
    int first = 0;
    while (!(ink >> (7 - first) & 1))
        ++first;
    int last = 7;
    while (!(ink >> (7 - last) & 1))
        --last;
    // Ink in columns 2 to 5 gives an advance of 5: four columns of ink and one blank.
    return {first, last - first + 2};
}

}  // namespace

void drawText(machine::Screen& screen, int x, int y, std::string_view text, const TextStyle& style)
{
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        GlyphSpan span = glyphSpan(code, style.spacing);
        const auto& glyph = machine::fontGlyph(code);
        // Shifts the cell left by its empty columns so that the ink starts at x.
        int left = x - span.first * style.scaleX;
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx)
                if (glyph[gy] >> (7 - gx) & 1)
                    fillRect(screen, left + gx * style.scaleX, y + gy * style.scaleY,
                             left + (gx + 1) * style.scaleX - 1, y + (gy + 1) * style.scaleY - 1, style.colour);
        x += span.advance * style.scaleX;
    }
}

int textWidth(std::string_view text, const TextStyle& style)
{
    int columns = 0;
    for (char c : text)
        columns += glyphSpan(static_cast<unsigned char>(c), style.spacing).advance;
    // The blank column after the last glyph is no part of the text.
    if (!text.empty())
        columns -= 1;
    // Two glyphs in cells at a scale of 2 take (16 - 1) * 2 = 30 pixels, and empty text takes 0.
    return columns * style.scaleX;
}

void drawTextCentred(machine::Screen& screen, int centreX, int y, std::string_view text, const TextStyle& style)
{
    drawText(screen, centreX - textWidth(text, style) / 2, y, text, style);
}

}  // namespace assettool

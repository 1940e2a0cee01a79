/*
 * Draws a string cell by cell from the game's digit glyphs, with any character other than 0 to 9
 * taken as a blank.
 */
#include "assettool/FieldDigits.h"

#include "assettool/Canvas.h"
#include "assettool/FieldGeometry.h"
#include "assettool/ImageWords.h"

namespace assettool {

void drawDigits(machine::Screen& screen, int x, int y, std::string_view text, DigitColours colours)
{
    const Art blank(7, 7);
    for (char c : text) {
        const Art glyph = c >= '0' && c <= '9'
                              ? unpackImage(gameTables().glyphs.digits[static_cast<std::size_t>(c - '0')], "digit")
                              : blank;
        // The clear colour is drawn too, so a digit replaces what stood in its cell.
        drawArt(screen, x, y, glyph, ColourMap{colours.clear, colours.set, colours.set, colours.set});
        x += 8;
    }
}

}  // namespace assettool

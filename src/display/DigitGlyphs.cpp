/*
 * Puts a two-word size header before seven row words to make nine-word glyph images.
 */
#include "display/DigitGlyphs.h"

namespace display {

Glyph glyphOfRows(const std::array<std::int16_t, 7>& rows)
{
    Glyph glyph{};
    glyph[0] = 14;  // bits a row: 7 pixels
    glyph[1] = 7;   // rows
    for (std::size_t row = 0; row < rows.size(); ++row)
        glyph[2 + row] = rows[row];
    return glyph;
}

void buildDigitGlyphs(DigitGlyphs& glyphs)
{
    // The index is the digit, so the table must stay in order from 0 to 9.
    for (std::size_t digit = 0; digit < glyphs.digits.size(); ++digit)
        glyphs.digits[digit] = glyphOfRows(digitGlyphRows[digit]);
}

}  // namespace display

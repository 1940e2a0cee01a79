#pragma once

#include <array>
#include <cstdint>

#include "machine/PixelImage.h"

namespace display {

// A 7x7 digit glyph: 14 bits a row, 7 rows, one word a row.
using Glyph = machine::PixelImage<9>;

// The digit glyphs as the game stores them: one word a row, rows 1 to 7, for
// digits 0 to 9. Each byte holds four pixels, the leftmost in its top two bits;
// the low byte holds pixels 1 to 4.
inline constexpr std::array<std::array<std::int16_t, 7>, 10> digitGlyphRows{{
    {-16369, -4036, 15600, 15600, 15600, -4036, -16369},
    {15, 63, 15, 15, 15, 15, -3841},
    {-16321, -3856, -4096, -16369, 60, -3856, -3841},
    {-16321, -3856, -4096, -16369, -4096, -3856, -16321},
    {-4093, -4081, -4036, -3856, -769, -4096, -1021},
    {-3841, 240, -16129, -4096, -4096, -3856, -16321},
    {-16369, 60, 240, -16129, -3856, -3856, -16321},
    {-3841, -3856, -4096, -16381, 15, 15, 15},
    {-16321, -3856, -3856, -16321, -3856, -3856, -16321},
    {-16321, -3856, -3856, -4033, -4096, -16381, 63},
}};

// What the number display draws with: the ten digits and the blank, which
// start-up captures from a cleared screen.
struct DigitGlyphs {
    std::array<Glyph, 10> digits{};  // digit 0..9
    Glyph blank{};
};

// A 7x7 glyph of these row words.
Glyph glyphOfRows(const std::array<std::int16_t, 7>& rows);

// The ten digits from digitGlyphRows; the blank stays as it is.
void buildDigitGlyphs(DigitGlyphs& glyphs);

}  // namespace display

#pragma once

#include <array>
#include <cstdint>

namespace machine {

// One 8x8 glyph: eight rows from the top, the leftmost pixel in the top bit.
using FontGlyph = std::array<std::uint8_t, 8>;

// The text font for characters 32..126; other codes give a blank glyph.
const FontGlyph& fontGlyph(unsigned char code);

}  // namespace machine

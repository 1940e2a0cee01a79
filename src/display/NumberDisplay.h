#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/DigitGlyphs.h"
#include "machine/Machine.h"

namespace display {

// value right-aligned in width characters (1..8), every zero written as the letter O.
std::string formatNumber(std::int16_t value, int width);

// Draws a text made by formatNumber with the digit glyphs, one 8-pixel cell a
// character; characters outside " O123456789" leave their cell untouched.
void drawNumber(machine::Machine& machine, const DigitGlyphs& glyphs, std::string_view text, int x, int y);

}  // namespace display

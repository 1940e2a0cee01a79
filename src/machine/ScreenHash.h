#pragma once

#include <cstdint>
#include <string>

#include "machine/Screen.h"

namespace machine {

// A fingerprint of what a screen shows, for telling frames apart and for
// checking pictures in scripts: FNV-1a (64 bits) over the 64000 colour
// indices, row by row from the top and each row from the left, then over the
// background colour (0..15) and the palette (0 or 1), a byte each.
std::uint64_t screenHash(const Screen& screen, Colors colors);

// The hash as 16 lowercase hexadecimal digits.
std::string screenHashText(const Screen& screen, Colors colors);

}  // namespace machine

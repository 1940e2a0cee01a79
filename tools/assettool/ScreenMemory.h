#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "machine/Screen.h"

namespace assettool {

// A picture file: the marker 0xFD, segment 0xB800, offset 0 and length 16384,
// then the whole screen memory. The bytes of each half past its 100 rows are 0.
std::vector<std::uint8_t> encodePicture(const machine::Screen& screen);

// The screen a picture file shows when the game loads it onto a cleared
// screen. Throws an AssetError where the game would stop with an error.
machine::Screen decodePicture(std::span<const std::uint8_t> file);

}  // namespace assettool

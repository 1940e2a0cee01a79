#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "machine/Screen.h"

namespace assettool {

inline constexpr std::size_t pictureHeaderBytes = 7;
inline constexpr std::size_t screenMemoryBytes = 16384;

// Byte of the interleaved screen memory that holds pixel (x, y): even rows in
// the first 8 KB, odd rows in the second, 80 bytes a row.
constexpr std::size_t screenMemoryByte(int x, int y)
{
    return static_cast<std::size_t>(8192 * (y % 2) + 80 * (y / 2) + x / 4);
}

// Shift that brings pixel x's two bits to the bottom of its byte; the leftmost
// pixel of a byte sits in its top bits.
constexpr int screenMemoryShift(int x) { return 6 - 2 * (x % 4); }

// A picture file: the marker 0xFD, segment 0xB800, offset 0 and length 16384,
// then the whole screen memory. The bytes of each half past its 100 rows are 0.
std::vector<std::uint8_t> encodePicture(const machine::Screen& screen);

// The screen a picture file shows when loaded onto a cleared screen. Throws an
// AssetError on a wrong marker or a file shorter than its length says.
machine::Screen decodePicture(std::span<const std::uint8_t> file);

}  // namespace assettool

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "machine/Screen.h"

namespace machine {

// A picture file: the marker 0xFD, segment and offset words (unused), the
// length N, then N bytes of screen memory in the interleaved layout of the
// 320x200 four-colour screen: even rows in the first 8 KB, odd rows in the second.
namespace picture {
inline constexpr std::uint8_t marker = 0xFD;
inline constexpr std::size_t headerBytes = 7;
inline constexpr std::size_t halfBytes = 8192;
inline constexpr std::size_t memoryBytes = 2 * halfBytes;
inline constexpr std::size_t rowBytes = 80;
// The longest file worth reading: the header and the largest N.
inline constexpr std::size_t maxFileBytes = headerBytes + 0xFFFF;
}  // namespace picture

enum class PictureError { None, BadFileMode, InputPastEnd };

// Offset in screen memory of the byte that holds pixel (x, y).
constexpr std::size_t screenMemoryAddress(int x, int y)
{
    return picture::halfBytes * static_cast<std::size_t>(y % 2) + picture::rowBytes * static_cast<std::size_t>(y / 2) +
           static_cast<std::size_t>(x / 4);
}

// Stores one byte of screen memory: its four pixels change, unless the byte
// lies in the unused tail of a half or beyond the screen memory.
void storeScreenByte(Screen& screen, std::size_t address, std::uint8_t value);

// Copies a picture file's data onto the screen, byte by byte; on a short file
// the bytes read so far stay.
PictureError applyPicture(std::span<const std::uint8_t> file, Screen& screen);

}  // namespace machine

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace machine {

// A packed block of 2-bit pixels: word 0 is the width in bits (two a pixel),
// word 1 the number of rows, and the remaining words are taken as bytes, low
// byte first. Rows follow each other with no gap, so a row may begin in the
// high byte of a word. The leftmost pixel of each byte sits in its top two bits.
template <std::size_t Words>
using PixelImage = std::array<std::int16_t, Words>;

using ImageView = std::span<const std::int16_t>;
using ImageBuffer = std::span<std::int16_t>;

enum class DrawMode { Xor, Overwrite };

constexpr int rowBytesFor(int widthBits) { return (widthBits + 7) / 8; }

// Bytes a block of widthPixels by rows needs, header included.
constexpr int imageBytesFor(int widthPixels, int rows) { return 4 + rows * rowBytesFor(2 * widthPixels); }

// Byte k of the pixel data (k = 0 is the first byte after the two header words).
constexpr std::uint8_t imageByte(ImageView image, std::size_t k)
{
    auto word = static_cast<std::uint16_t>(image[2 + k / 2]);
    return static_cast<std::uint8_t>(k % 2 == 0 ? word & 0xFF : word >> 8);
}

constexpr void setImageByte(ImageBuffer image, std::size_t k, std::uint8_t value)
{
    auto word = static_cast<std::uint16_t>(image[2 + k / 2]);
    word = k % 2 == 0 ? static_cast<std::uint16_t>((word & 0xFF00) | value)
                      : static_cast<std::uint16_t>((word & 0x00FF) | (value << 8));
    image[2 + k / 2] = static_cast<std::int16_t>(word);
}

// Colour index of pixel (x, y) of a block; the caller keeps x and y inside it.
constexpr int imagePixel(ImageView image, int x, int y)
{
    std::size_t k = static_cast<std::size_t>(y * rowBytesFor(image[0]) + x / 4);
    return (imageByte(image, k) >> (6 - 2 * (x % 4))) & 3;
}

}  // namespace machine

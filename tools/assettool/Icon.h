#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "assettool/Assets.h"

namespace assettool {

// A picture with transparency, 0xAARRGGBB a pixel, row by row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The icon is drawn at this size, pixel for pixel as the game would show it.
inline constexpr int iconDesignSize = 64;

// The desktop's icon of the game: a ship with its problem, the laser and the
// launcher showing the right answer, in the play field's colours on a black
// tile with rounded corners. Sizes that are whole multiples of the design
// keep every pixel sharp; others are averaged over the pixels they cover.
RgbaImage composeIcon(const Assets& assets, int size);

// Each output pixel is the average of the source area it covers, weighted by
// opacity, so that shrinking keeps thin lines visible and colours do not
// bleed into transparency.
RgbaImage resampleArea(const RgbaImage& source, int width, int height);

// Throws AssetError when the file cannot be written.
void writeRgbaPng(const RgbaImage& image, const std::filesystem::path& file);

}  // namespace assettool

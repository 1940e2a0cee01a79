#pragma once

#include <array>
#include <cstdint>

#include "machine/Screen.h"

namespace machine {

// 0xRRGGBB of the 16 RGBI colours; brown is the dark yellow with halved green.
inline constexpr std::array<std::uint32_t, 16> rgbiColors = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The RGB colours that indices 0..3 show under the given colours. A background
// of 8..15 selects the intensified variant of the palette.
constexpr std::array<std::uint32_t, 4> paletteRgb(Colors colors)
{
    bool bright = (colors.background & 15) >= 8;
    int base = bright ? 8 : 0;
    std::array<std::uint32_t, 4> rgb{};
    rgb[0] = rgbiColors[colors.background & 15];
    if (colors.palette == 0) {  // green, red, brown
        rgb[1] = rgbiColors[base + 2];
        rgb[2] = rgbiColors[base + 4];
        rgb[3] = rgbiColors[base + 6];
    } else {  // cyan, magenta, light grey
        rgb[1] = rgbiColors[base + 3];
        rgb[2] = rgbiColors[base + 5];
        rgb[3] = rgbiColors[base + 7];
    }
    return rgb;
}

}  // namespace machine

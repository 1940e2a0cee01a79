#pragma once

#include <array>
#include <cstdint>

namespace machine {

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;
inline constexpr int textRows = 25;
inline constexpr int textColumns = 40;
inline constexpr int textCellPixels = 8;  // a text cell is as wide as it is high

// The 320x200 graphics screen as colour indices 0..3, one byte a pixel.
struct Screen {
    std::array<std::uint8_t, screenWidth * screenHeight> pixels{};

    std::uint8_t at(int x, int y) const { return pixels[y * screenWidth + x]; }
    std::uint8_t& at(int x, int y) { return pixels[y * screenWidth + x]; }
    bool operator==(const Screen&) const = default;
};

// Background colour 0..15 of the RGBI set and palette 0 or 1.
struct Colors {
    int background = 0;
    int palette = 1;
    bool operator==(const Colors&) const = default;
};

struct TextCursor {
    int row = 1;
    int column = 1;
    bool operator==(const TextCursor&) const = default;
};

}  // namespace machine

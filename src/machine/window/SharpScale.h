#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "machine/Screen.h"

namespace machine::window {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// Where the picture lies in a window of the size given: the largest
// rectangle of the original's 4:3 shape (pixels 1.2 times as tall as wide),
// centred, so that the rest is letterbox.
PixelRect pictureRectIn(int width, int height);

// The smallest rectangle of the screen in which the two differ, if they do.
std::optional<PixelRect> changedRect(const Screen& before, const Screen& after);

// The 320x200 screen drawn as a picture of any size with sharp pixels, the
// way faithful ports show old screens: enlarged by a whole multiple in each
// direction with nearest-neighbour sampling (at least as large as the
// picture), then brought to the picture's size with linear filtering. Only
// output pixels on the seams between two screen pixels blend them, so a
// picture of a whole multiple is exact. Computed directly, without the
// enlarged image.
class SharpScale {
public:
    SharpScale(int width, int height);
    int width() const { return static_cast<int>(columns_.size()); }
    int height() const { return static_cast<int>(rows_.size()); }

    // Draws the picture's pixels that depend on the screen rectangle into
    // out (width × height, 0xAARRGGBB, rows from the top, stride pixels from
    // one row to the next; 0 for width), in the colours that indices 0..3
    // show; returns the picture rectangle drawn. Each screen row is scaled
    // across once, and a picture row is a copy of one such line or, on a
    // seam, the blend of two.
    PixelRect draw(const Screen& screen, const std::array<std::uint32_t, 4>& rgb, PixelRect screenRect,
                   std::uint32_t* out, std::size_t stride = 0) const;

private:
    // An output pixel along one direction: the two screen pixels it takes and
    // the share of the second, of 256.
    struct Tap {
        std::uint16_t first;
        std::uint16_t second;
        std::uint16_t weight;
    };
    static std::vector<Tap> taps(int screenSize, int outputSize);
    // The output pixels whose taps touch screen pixels from..to.
    static std::pair<int, int> reach(const std::vector<Tap>& taps, int from, int to);

    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
};

}  // namespace machine::window

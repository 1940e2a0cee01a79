/*
 * Checks the scaler that turns the 320x200 screen of colour indices into a picture of 32-bit
 * colours at other sizes, and the search for the part of a screen that changed. One helper draws a
 * whole screen into a fresh buffer, the other makes a pattern to draw. The last test joins both
 * halves: it draws just the rectangle that was found and compares the result with a full drawing.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "machine/Palette.h"
#include "machine/window/SharpScale.h"

namespace {

using machine::Screen;
using machine::window::changedRect;
using machine::window::PixelRect;
using machine::window::SharpScale;

const auto palette = machine::paletteRgb({0, 1});

std::vector<std::uint32_t> drawAll(const SharpScale& scale, const Screen& screen)
{
    // The rectangle passed to draw is in screen pixels, while the buffer is in scaled pixels and
    // must hold width times height of them.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scale.width()) * scale.height());
    scale.draw(screen, palette, {0, 0, 320, 200}, out.data());
    return out;
}

// Each pixel differs from its left and right neighbours, and the pattern moves by one column every
// three rows, so a misplaced column shows up.
Screen stripes()
{
    Screen s;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            s.at(x, y) = static_cast<std::uint8_t>((x + y / 3) % 4);
    return s;
}

TEST(SharpScale, ChangedRectIsTheBoundingBoxOfTheDifferences)
{
    Screen a, b;
    EXPECT_EQ(changedRect(a, b), std::nullopt);
    b.at(7, 9) = 1;
    EXPECT_EQ(changedRect(a, b), (PixelRect{7, 9, 1, 1}));
    b.at(300, 2) = 3;
    b.at(0, 199) = 2;
    // Columns 0 to 300 and rows 2 to 199 are touched, both ends counted: 301 wide and 198 high.
    EXPECT_EQ(changedRect(a, b), (PixelRect{0, 2, 301, 198}));
}

TEST(SharpScale, WholeMultiplesAreExactCopiesOfThePixels)
{
    const Screen screen = stripes();
    // Twice across and three times down: nothing blends.
    SharpScale exact{640, 600};
    const auto out = drawAll(exact, screen);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(out[static_cast<std::size_t>(y) * 640 + x], palette[screen.at(x / 2, y / 3)]) << x << ", " << y;
    // 960x720 is three times across: each screen column is three equal columns.
    SharpScale wide{960, 720};
    const auto picture = drawAll(wide, screen);
    // 720 rows are 3.6 to a screen row, so pixels are compared only within their own row. x / 3 *
    // 3 is the first of three equal columns: 5 gives 3.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 960; ++x)
            ASSERT_EQ(picture[static_cast<std::size_t>(y) * 960 + x], picture[static_cast<std::size_t>(y) * 960 + x / 3 * 3]);
}

TEST(SharpScale, OnlySeamsBlendAndAFlatScreenStaysFlat)
{
    for (auto [w, h] : {std::pair{640, 480}, {1000, 750}, {333, 250}, {1440, 1080}}) {
        SharpScale scale{w, h};
        Screen flat;
        flat.pixels.fill(2);
        for (std::uint32_t p : drawAll(scale, flat))
            ASSERT_EQ(p, palette[2]) << w << "x" << h;
        // A single lit pixel spreads over its block and at most one blended
        // line on each side.
        Screen dot;
        dot.at(100, 100) = 3;
        const auto out = drawAll(scale, dot);
        int minX = w, maxX = -1, minY = h, maxY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (out[static_cast<std::size_t>(y) * w + x] != palette[0]) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        // The division rounds up: at a width of 1000 a pixel takes 3.125 columns, so its block may
        // cover 4, and 6 with the blended lines.
        EXPECT_LE(maxX - minX + 1, (w + 319) / 320 + 2) << w << "x" << h;
        EXPECT_LE(maxY - minY + 1, (h + 199) / 200 + 2) << w << "x" << h;
        EXPECT_NEAR((minX + maxX) / 2.0, 100.5 * w / 320, 1.5);
        EXPECT_NEAR((minY + maxY) / 2.0, 100.5 * h / 200, 1.5);
    }
}

TEST(SharpScale, DrawingTheChangedPartGivesTheSameAsDrawingAll)
{
    std::mt19937 random{7};
    for (auto [w, h] : {std::pair{640, 480}, {960, 720}, {1000, 750}, {333, 250}}) {
        SharpScale scale{w, h};
        Screen before = stripes();
        // The same picture is patched through all twenty changes, so a draw must also renew the
        // blended pixels that a changed screen pixel shares with its neighbours.
        auto picture = drawAll(scale, before);
        for (int change = 0; change < 20; ++change) {
            Screen after = before;
            const int x0 = static_cast<int>(random() % 300), y0 = static_cast<int>(random() % 180);
            // Both loop limits are drawn anew at each step, which gives ragged shapes. The
            // furthest pixel is 299 + 19 = 318 across and 179 + 19 = 198 down, still on the
            // screen.
            for (int y = y0; y < y0 + 1 + static_cast<int>(random() % 20); ++y)
                for (int x = x0; x < x0 + 1 + static_cast<int>(random() % 20); ++x)
                    after.at(x, y) = static_cast<std::uint8_t>(random() % 4);
            if (auto rect = changedRect(before, after))
                scale.draw(after, palette, *rect, picture.data());
            ASSERT_EQ(picture, drawAll(scale, after)) << w << "x" << h << ", change " << change;
            before = after;
        }
    }
}

}  // namespace

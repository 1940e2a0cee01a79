/*
 * Checks the graphics side of a Machine: entering graphics mode, clearing, colours, single pixels,
 * lines and boxes. The tests draw through the fixture's machine and then compare its screen with a
 * whole expected Screen, or the set of pixels in one colour with an expected set, so stray pixels
 * fail as well as absent ones. Calls with refused values run inside runToEnd, because they end the
 * program.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "MachineTestSupport.h"
#include "machine/Palette.h"

namespace {

using machine::Colors;
using machine::Screen;
using machinetest::MachineFixture;
using machinetest::runToEnd;
using Point = std::pair<int, int>;

using ScreenTest = MachineFixture;

// A set has no order and no duplicates, so a comparison tells which pixels were drawn but not in
// what order or how often.
std::set<Point> pixelsOfColour(const Screen& screen, int colour)
{
    std::set<Point> points;
    for (int y = 0; y < machine::screenHeight; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            if (screen.at(x, y) == colour)
                points.insert({x, y});
    return points;
}

// Only a machine's first call clears, so the test makes its own machine and draws on it before
// that call. The second call must leave the pixels, the cursor and the colours alone.
TEST_F(ScreenTest, EnterGraphicsModeClearsOnceAndThenKeepsThePicture)
{
    machine::headless::HeadlessHost freshHost;
    machine::Machine fresh{freshHost};
    fresh.setPixel(3, 3, 2);
    fresh.setTextPosition(5, 6);
    fresh.enterGraphicsMode();
    EXPECT_EQ(fresh.pixelAt(3, 3), 0);
    EXPECT_EQ(fresh.textCursor(), (machine::TextCursor{1, 1}));

    fresh.setPixel(3, 3, 2);
    fresh.setTextPosition(5, 6);
    fresh.setColors(15, 0);
    fresh.enterGraphicsMode();
    EXPECT_EQ(fresh.pixelAt(3, 3), 2);
    EXPECT_EQ(fresh.textCursor(), (machine::TextCursor{5, 6}));
    EXPECT_EQ(fresh.colors(), (Colors{15, 0}));
}

TEST_F(ScreenTest, ClearScreenClearsEveryPixelAndHomesTheCursor)
{
    machinetest::fillWithPattern(machine);
    machine.setTextPosition(12, 30);
    machine.clearScreen();
    EXPECT_EQ(machine.screen(), Screen{});
    EXPECT_EQ(machine.textCursor(), (machine::TextCursor{1, 1}));
}

TEST_F(ScreenTest, SetColorsShowsTheCgaColoursAndKeepsThePixels)
{
    struct Case {
        std::array<std::uint32_t, 4> shown;
        int background;
        int palette;
    };
    // The first colour shown is the background, the other three come from the palette. Backgrounds
    // with bit 3 set, such as 8 and 15, brighten those three. 31 is 15 mod 16 and palette 2 is 0
    // mod 2, so that row equals the first.
    const Case cases[] = {
        {{0xFFFFFF, 0x55FF55, 0xFF5555, 0xFFFF55}, 15, 0},  // white; light green, light red, yellow
        {{0x000000, 0x00AA00, 0xAA0000, 0xAA5500}, 0, 0},   // black; green, red, brown
        {{0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}, 0, 1},   // black; cyan, magenta, light grey
        {{0x555555, 0x55FFFF, 0xFF55FF, 0xFFFFFF}, 8, 1},   // dark grey intensifies the palette
        {{0xAAAAAA, 0x00AA00, 0xAA0000, 0xAA5500}, 7, 0},   // light grey does not
        {{0xFFFFFF, 0x55FF55, 0xFF5555, 0xFFFF55}, 31, 2},  // taken mod 16 and mod 2
        {{0xFFFFFF, 0x55FFFF, 0xFF55FF, 0xFFFFFF}, 255, 255},
    };
    // Every colour change works on the same pattern; a blank screen could hide a change to the
    // pixels.
    machinetest::fillWithPattern(machine);
    Screen before = machine.screen();
    for (const Case& c : cases) {
        machine.setColors(c.background, c.palette);
        EXPECT_EQ(machine::paletteRgb(machine.colors()), c.shown) << c.background << "," << c.palette;
    }
    EXPECT_EQ(machine.screen(), before);
}

TEST_F(ScreenTest, SetColorsRefusesValuesOutsideAByte)
{
    // Just outside the range at both ends; 255 is still accepted, as the test above shows.
    const Point cases[] = {{-1, 0}, {256, 0}, {0, -1}, {0, 256}};
    for (const auto& [background, palette] : cases) {
        // Copied: a lambda may not name a structured binding before C++20's clang 16.
        auto ending = runToEnd([&, background = background, palette = palette] {
            machine.setColors(background, palette);
        });
        EXPECT_TRUE(ending.ended);
        EXPECT_EQ(machinetest::reportedMessage(ending), "Illegal function call") << background << "," << palette;
    }
}

// -1 cannot be mistaken for one of the colours 0 to 3. The blank screen at the end rules out
// wrapping: in an array stored row by row, (320, 10) would fall on (0, 11).
TEST_F(ScreenTest, OffScreenPointsReadAsMinusOneAndDrawNothing)
{
    const Point cases[] = {{-1, 10}, {320, 10}, {10, -1}, {10, 200}, {-32768, 32767}};
    for (auto [x, y] : cases) {
        machine.setPixel(x, y, 3);
        EXPECT_EQ(machine.pixelAt(x, y), -1) << x << "," << y;
    }
    EXPECT_EQ(machine.screen(), Screen{});

    const Point corners[] = {{0, 0}, {319, 0}, {0, 199}, {319, 199}};
    for (auto [x, y] : corners) {
        machine.setPixel(x, y, 2);
        EXPECT_EQ(machine.pixelAt(x, y), 2) << x << "," << y;
    }
}

// From (0, 0) to (4, 2) the error starts at 4 / 2 = 2 and grows by 2 a step; when it reaches 4, y
// moves and 4 is taken off. That happens at x = 1 and x = 3. From the other end the same count
// moves y at x = 3 and x = 1, so the two lines differ in the pixels there.
TEST_F(ScreenTest, DrawLineFollowsTheStatedStepping)
{
    struct Case {
        std::vector<Point> pixels;
        int x1, y1, x2, y2;
    };
    // The error starts at half the longer length, so the shorter axis moves
    // in different places depending on which end the line starts from.
    const Case cases[] = {
        {{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}, 0, 0, 4, 2},
        {{{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}, 4, 2, 0, 0},
        {{{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}, 0, 0, 2, 4},
        {{{10, 10}, {11, 11}, {12, 12}}, 10, 10, 12, 12},
        {{{10, 12}, {11, 11}, {12, 10}}, 10, 12, 12, 10},
        {{{7, 7}}, 7, 7, 7, 7},
        {{{5, 3}, {5, 4}, {5, 5}, {5, 6}}, 5, 6, 5, 3},
        {{{0, 9}, {1, 9}, {2, 9}}, -40, 9, 2, 9},  // ends clamped into the screen
    };
    for (const Case& c : cases) {
        // Without this, pixels of the earlier lines would count as part of this one.
        machine.clearScreen();
        machine.drawLine(c.x1, c.y1, c.x2, c.y2, 3);
        std::set<Point> expected(c.pixels.begin(), c.pixels.end());
        EXPECT_EQ(pixelsOfColour(machine.screen(), 3), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST_F(ScreenTest, VerticalLineFromOffScreenEndsCoversTheWholeColumnAndErasesAgain)
{
    machine.drawLine(100, -50, 100, 500, 3);
    std::set<Point> column;
    for (int y = 0; y < 200; ++y)
        column.insert({100, y});
    EXPECT_EQ(pixelsOfColour(machine.screen(), 3), column);
    // The same ends in colour 0 must visit the same pixels, or part of the line would remain.
    machine.drawLine(100, -50, 100, 500, 0);
    EXPECT_EQ(machine.screen(), Screen{});
}

// Any two opposite corners name the same box, in either order for x and y separately. Corners off
// the screen are cut to it: -5 to 400 becomes 0 to 319, and 195 to 260 becomes 195 to 199.
TEST_F(ScreenTest, FillBoxCoversTheRectangleEdgesIncluded)
{
    struct Case {
        int left, top, right, bottom;  // expected
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 20, 18, 28, 10, 20, 18, 28},
        {10, 20, 18, 28, 18, 28, 10, 20},
        {10, 20, 18, 28, 18, 20, 10, 28},
        {0, 195, 319, 199, -5, 195, 400, 260},
        {3, 3, 3, 3, 3, 3, 3, 3},
    };
    for (const Case& c : cases) {
        machine.clearScreen();
        machine.fillBox(c.x1, c.y1, c.x2, c.y2, 2);
        std::set<Point> expected;
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x)
                expected.insert({x, y});
        EXPECT_EQ(pixelsOfColour(machine.screen(), 2), expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

}  // namespace

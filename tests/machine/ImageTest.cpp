/*
 * Checks drawing packed image blocks to the screen and capturing them from it. A block is a list
 * of 16-bit words: the width in bits, the number of rows, then the pixels, two bits each, with
 * every row starting on a new byte. The helpers turn rows of pixels into such a block and screen
 * rectangles back into rows, so that tests can state pictures as plain numbers. Drawing and
 * capturing are then compared over the whole screen, which also shows pixels touched outside the
 * rectangle.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "MachineTestSupport.h"

namespace {

using machine::DrawMode;
using machine::Screen;
using machinetest::MachineFixture;
using machinetest::runToEnd;

using ImageTest = MachineFixture;

// A block of the given pixels, rows of equal length, packed as the game keeps it.
std::vector<std::int16_t> packBlock(const std::vector<std::vector<int>>& rows)
{
    // There must be at least one row, since the width is taken from the first.
    int width = static_cast<int>(rows.front().size());
    int rowBytes = machine::rowBytesFor(2 * width);
    // Two header words, then the pixel bytes rounded up to whole words: three rows of one byte
    // take two words.
    std::vector<std::int16_t> block(2 + (rows.size() * rowBytes + 1) / 2);
    block[0] = static_cast<std::int16_t>(2 * width);
    block[1] = static_cast<std::int16_t>(rows.size());
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width; ++x) {
            // A byte holds four pixels, the leftmost in its top bits. Pixel 5 of a row lies in the
            // row's byte 1, shifted left by 4. The block starts out as zeros, so each pixel can
            // simply be added with an or.
            std::size_t k = y * rowBytes + x / 4;
            auto byte = machine::imageByte(block, k);
            machine::setImageByte(block, k, static_cast<std::uint8_t>(byte | rows[y][x] << (6 - 2 * (x % 4))));
        }
    return block;
}

// Pixels of a rectangle, row by row.
std::vector<std::vector<int>> pixelsOf(const Screen& screen, int left, int top, int width, int height)
{
    std::vector<std::vector<int>> rows(height, std::vector<int>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[y][x] = screen.at(left + x, top + y);
    return rows;
}

TEST_F(ImageTest, PackedWordsDrawToTheirPixels)
{
    // A digit glyph's third word 15 holds the bytes 15 and 0: 0,0,3,3 then 0,0,0.
    std::array<std::int16_t, 9> glyph{14, 7, 15};
    // The width 14 means seven pixels. The eighth column is compared as well and must stay 0.
    machine.drawImage(0, 0, glyph, DrawMode::Overwrite);
    EXPECT_EQ(pixelsOf(machine.screen(), 0, 0, 8, 1), (std::vector<std::vector<int>>{{0, 0, 3, 3, 0, 0, 0, 0}}));

    // Three pixels a row take one byte, so every second row begins in a high byte.
    std::array<std::int16_t, 4> narrow{6, 3, static_cast<std::int16_t>(0xE41B), 0x0090};
    // The low byte of a word comes first. 0xE41B gives 1B, bits 00 01 10 for 0, 1, 2, and then E4,
    // bits 11 10 01 for 3, 2, 1. The third row is 0x90, bits 10 01 00 for 2, 1, 0.
    machine.drawImage(10, 10, narrow, DrawMode::Overwrite);
    EXPECT_EQ(pixelsOf(machine.screen(), 10, 10, 3, 3),
              (std::vector<std::vector<int>>{{0, 1, 2}, {3, 2, 1}, {2, 1, 0}}));
    EXPECT_EQ(machine::imagePixel(narrow, 0, 1), 3);
}

TEST_F(ImageTest, BitsBeyondTheWidthAreIgnored)
{
    // 5 pixels wide: the last byte's three lower pixels are not drawn.
    std::array<std::int16_t, 3> block{10, 1, static_cast<std::int16_t>(0xFFFF)};
    // Ten bits take two bytes a row, and both are 0xFF here, so the three spare pixels are set in
    // the data and must still not appear.
    machine.drawImage(0, 0, block, DrawMode::Overwrite);
    EXPECT_EQ(pixelsOf(machine.screen(), 0, 0, 8, 1), (std::vector<std::vector<int>>{{3, 3, 3, 3, 3, 0, 0, 0}}));
}

TEST_F(ImageTest, XorTwiceRestoresTheScreenAtAnyX)
{
    auto ship = packBlock({{1, 2, 3, 0, 1, 2, 3}, {3, 3, 0, 0, 1, 1, 2}, {0, 1, 0, 2, 0, 3, 0}});
    machinetest::fillWithPattern(machine);
    Screen before = machine.screen();
    // The first four cover each position within a screen byte, and 313 puts the seven pixels
    // against the right edge, at 313 to 319. The check between the two draws keeps a draw that
    // does nothing from passing.
    for (int x : {0, 1, 2, 3, 5, 313}) {
        machine.drawImage(x, 7, ship, DrawMode::Xor);
        EXPECT_NE(machine.screen(), before) << x;
        machine.drawImage(x, 7, ship, DrawMode::Xor);
        EXPECT_EQ(machine.screen(), before) << x;
    }
}

TEST_F(ImageTest, ACaptureDrawnBackWithXorClearsExactlyItsRegion)
{
    machinetest::fillWithPattern(machine);
    Screen expected = machine.screen();
    for (int y = 30; y <= 51; ++y)
        for (int x = 13; x <= 62; ++x)
            expected.at(x, y) = 0;

    std::array<std::int16_t, 201> scratch{};
    // 50 pixels are 100 bits or 13 bytes a row; 22 rows and the 4-byte header make 290 bytes,
    // within the 402 given. A pixel combined with itself by exclusive or becomes 0, so the region
    // is cleared.
    machine.captureImage(13, 30, 62, 51, 402, scratch);
    machine.drawImage(13, 30, scratch, DrawMode::Xor);
    EXPECT_EQ(machine.screen(), expected);
}

TEST_F(ImageTest, OverwriteTouchesOnlyItsRectangle)
{
    // A 7-pixel block of zeros, and one of threes, at x that are not multiples of 4.
    auto zeros = packBlock(std::vector<std::vector<int>>(3, std::vector<int>(7, 0)));
    auto threes = packBlock(std::vector<std::vector<int>>(3, std::vector<int>(7, 3)));
    // At these positions the block shares screen bytes with its surroundings. The zeros show
    // whether old pixels are really replaced, and the patterned background shows whether the
    // neighbours are kept.
    for (int x : {1, 2, 3, 5, 6}) {
        for (const auto& block : {zeros, threes}) {
            machinetest::fillWithPattern(machine);
            Screen expected = machine.screen();
            int value = machine::imagePixel(block, 0, 0);
            for (int y = 40; y < 43; ++y)
                for (int i = 0; i < 7; ++i)
                    expected.at(x + i, y) = static_cast<std::uint8_t>(value);
            machine.drawImage(x, 40, block, DrawMode::Overwrite);
            EXPECT_EQ(machine.screen(), expected) << "x " << x << " colour " << value;
        }
    }
}

TEST_F(ImageTest, BlocksOnTheLastColumnOrRowAreDrawnAndOneFurtherIsRefused)
{
    auto block = packBlock(std::vector<std::vector<int>>(4, std::vector<int>(10, 2)));  // 10 x 4
    struct Case {
        bool drawn;
        int x, y;
    };
    // The block is 10 x 4 on a screen of 320 x 200, so the last places that hold it whole are x =
    // 310 and y = 196. A block that reaches over an edge is refused outright and not clipped.
    const Case cases[] = {
        {true, 310, 0}, {true, 0, 196}, {true, 310, 196},
        {false, 311, 0}, {false, 0, 197}, {false, -1, 0}, {false, 0, -1},
    };
    for (const Case& c : cases) {
        machine.clearScreen();
        auto ending = runToEnd([&] { machine.drawImage(c.x, c.y, block, DrawMode::Overwrite); });
        EXPECT_EQ(ending.ended, !c.drawn) << c.x << "," << c.y;
        if (c.drawn) {
            EXPECT_EQ(machine.pixelAt(c.x, c.y), 2);
            // The far corner, so that the block is known to be drawn to its end.
            EXPECT_EQ(machine.pixelAt(c.x + 9, c.y + 3), 2);
        } else {
            EXPECT_EQ(machinetest::reportedMessage(ending), "Illegal function call") << c.x << "," << c.y;
            EXPECT_EQ(ending.exitStatus, 1);
        }
    }
}

TEST_F(ImageTest, MalformedBlocksAreRefusedWithoutReadingPastThem)
{
    struct Case {
        const char* what;
        std::vector<std::int16_t> block;
    };
    // A 14-bit row takes 2 bytes, so seven rows need 14 bytes, or seven words behind the two of
    // the header. The header alone decides how much is needed, and it is compared with the length
    // of the block before drawing.
    const Case cases[] = {
        {"no header", {14}},
        {"negative width", {-14, 7, 0, 0, 0, 0, 0, 0, 0}},
        {"negative rows", {14, -7, 0, 0, 0, 0, 0, 0, 0}},
        {"one byte short", {14, 7, 0, 0, 0, 0, 0, 0}},        // needs 14 bytes, holds 12
        {"odd bytes short", {10, 3, 0, 0}},                    // needs 6 bytes, holds 4
        {"header only, rows asked", {2, 1}},
    };
    for (const Case& c : cases) {
        auto ending = runToEnd([&] { machine.drawImage(0, 0, c.block, DrawMode::Xor); });
        EXPECT_EQ(machinetest::reportedMessage(ending), "Illegal function call") << c.what;
    }
    // An empty block asks for nothing and draws nothing.
    machine.clearScreen();
    std::array<std::int16_t, 2> empty{0, 0};
    // With a size of 0 x 0 even the last pixel of the screen is a valid place, and the program
    // goes on.
    machine.drawImage(319, 199, empty, DrawMode::Overwrite);
    EXPECT_EQ(machine.screen(), Screen{});
}

TEST_F(ImageTest, CapturePacksRowsAsTheGameKeepsThem)
{
    // The first row packs to 6C (1, 2, 3, 0) and 40 (1), the second to FF and 80 (2). With the low
    // byte first these are the words 0x406C and 0x80FF behind the header 10, 2.
    const std::vector<std::vector<int>> fiveByTwo{{1, 2, 3, 0, 1}, {3, 3, 3, 3, 2}};
    const std::vector<std::vector<int>> threeByThree{{0, 1, 2}, {3, 2, 1}, {2, 1, 0}};
    for (const auto& pixels : {fiveByTwo, threeByThree}) {
        machinetest::fillWithPattern(machine);
        auto block = packBlock(pixels);
        int width = static_cast<int>(pixels[0].size()), height = static_cast<int>(pixels.size());
        machine.drawImage(21, 9, block, DrawMode::Overwrite);
        // Filled with -1, all bits set, so that spare bits the capture failed to clear would show
        // in the comparison.
        std::vector<std::int16_t> captured(block.size(), -1);
        machine.captureImage(21, 9, 21 + width - 1, 9 + height - 1, static_cast<int>(2 * captured.size()), captured);
        // Bits beyond the width and the rest of the last word come out as 0.
        EXPECT_EQ(captured, block) << width << "x" << height;
    }
    // The words of the 5x2 block, spelt out.
    EXPECT_EQ(packBlock(fiveByTwo), (std::vector<std::int16_t>{10, 2, 0x406C, static_cast<std::int16_t>(0x80FF)}));
}

TEST_F(ImageTest, CaptureTakesTheCornersInAnyOrder)
{
    machinetest::fillWithPattern(machine);
    std::array<std::int16_t, 201> first{}, other{};
    machine.captureImage(40, 50, 89, 71, 402, first);
    // Against the first capture these swap both corners, then only x, then only y.
    const std::array<std::array<int, 4>, 3> orders{{{89, 71, 40, 50}, {89, 50, 40, 71}, {40, 71, 89, 50}}};
    for (const auto& o : orders) {
        // Cleared each time, so that the result of an earlier order cannot stand in for this one.
        other.fill(0);
        machine.captureImage(o[0], o[1], o[2], o[3], 402, other);
        EXPECT_EQ(other, first) << o[0] << "," << o[1] << " " << o[2] << "," << o[3];
    }
    // 40 to 89 is 50 pixels, or 100 bits, and 50 to 71 is 22 rows; both ends count.
    EXPECT_EQ(first[0], 100);
    EXPECT_EQ(first[1], 22);
}

TEST_F(ImageTest, CaptureChecksCapacityArrayAndScreen)
{
    struct Case {
        bool accepted;
        int x1, y1, x2, y2, capacity;
        std::size_t arrayWords;
    };
    // The capacity is in bytes and the array in words, and the smaller of the two sets the limit.
    // Seven by seven pixels need 7 * 2 + 4 = 18 bytes, exactly nine words. Nine pixels a row take
    // 3 bytes, so 7 * 3 + 4 = 25. The 10 x 10 corner needs 10 * 3 + 4 = 34, which is 17 words.
    const Case cases[] = {
        {true, 0, 0, 6, 6, 18, 9},     // 14 bytes of pixels and 4 of header
        {false, 0, 0, 6, 6, 17, 9},
        // A capacity beyond the array counts as the array: what fits is taken.
        {true, 0, 0, 6, 6, 402, 9},
        {false, 0, 0, 8, 6, 402, 9},   // 25 bytes do not fit in 9 words
        {true, 310, 190, 319, 199, 34, 17},
        {false, 310, 190, 320, 199, 400, 200},  // reaches past the screen
        {false, -1, 0, 5, 5, 400, 200},
        {false, 0, 0, 5, 200, 400, 200},
    };
    constexpr std::int16_t guard = 0x5A5A;
    for (const Case& c : cases) {
        // Four marked words follow the part handed to the capture. The span hides them, and they
        // must be unchanged afterwards, whether the capture was accepted or refused.
        std::vector<std::int16_t> words(c.arrayWords + 4, guard);
        std::span<std::int16_t> into(words.data(), c.arrayWords);
        auto ending = runToEnd([&] { machine.captureImage(c.x1, c.y1, c.x2, c.y2, c.capacity, into); });
        EXPECT_EQ(ending.ended, !c.accepted) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " cap " << c.capacity;
        if (!c.accepted) {
            EXPECT_EQ(machinetest::reportedMessage(ending), "Illegal function call");
        }
        EXPECT_EQ(std::vector<std::int16_t>(words.end() - 4, words.end()), std::vector<std::int16_t>(4, guard))
            << "written past the array";
    }
}

}  // namespace

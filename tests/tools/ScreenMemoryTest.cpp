/*
 * Checks the picture file format: seven header bytes, then 16384 bytes of screen memory. Even rows
 * lie in the first 8192 bytes and odd rows in the second, 80 bytes a row and four pixels a byte.
 * Encoding is checked pixel by pixel, then decoding by a round trip and by damaged files.
 */
#include <gtest/gtest.h>

#include <vector>

#include "assettool/AssetError.h"
#include "assettool/ScreenMemory.h"

namespace {

using assettool::decodePicture;
using assettool::encodePicture;
using machine::Screen;

TEST(ScreenMemory, APictureFileStartsWithTheFullScreenHeader)
{
    auto file = encodePicture(Screen{});
    // The size must hold before the iterators below step seven bytes in.
    ASSERT_EQ(7u + 16384u, file.size());
    EXPECT_EQ((std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}),
              std::vector<std::uint8_t>(file.begin(), file.begin() + 7));
}

TEST(ScreenMemory, EachPixelLandsInItsInterleavedByteAndBits)
{
    struct Case {
        std::size_t byte;
        int shift;
        int x;
        int y;
    };
    // Pixel (5, 3) is on the second odd row: 8192 + 80 + 5 / 4 = 8273. It is the second pixel of
    // its byte, and the leftmost has shift 6, so its shift is 4.
    const Case cases[] = {
        {0, 6, 0, 0},          {8273, 4, 5, 3},       {8192, 6, 0, 1},   {80, 0, 3, 2},
        {7999, 0, 319, 198},   {16191, 0, 319, 199},  {8192 + 79, 2, 318, 1},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.at(c.x, c.y) = 2;
        auto file = encodePicture(screen);
        std::vector<std::uint8_t> expected(16384, 0);
        expected[c.byte] = static_cast<std::uint8_t>(2 << c.shift);
        // Comparing the whole memory also catches stray writes to other bytes.
        EXPECT_EQ(expected, std::vector<std::uint8_t>(file.begin() + 7, file.end())) << c.x << "," << c.y;
    }
}

TEST(ScreenMemory, DecodingGivesBackTheScreenAndLeavesTheBytesPastTheRowsAtZero)
{
    Screen screen;
    for (int y = 0; y < machine::screenHeight; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            screen.at(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % 4);
    auto file = encodePicture(screen);
    EXPECT_EQ(screen, decodePicture(file));
    // Each half holds 100 rows of 80 bytes, so 8000 of its 8192 bytes are used.
    for (std::size_t half : {0u, 8192u})
        for (std::size_t k = 8000; k < 8192; ++k)
            EXPECT_EQ(0, file[7 + half + k]) << half + k;
}

TEST(ScreenMemory, AFileThatIsNoPictureOrTooShortIsRefused)
{
    auto good = encodePicture(Screen{});
    auto wrongMarker = good;
    wrongMarker[0] = 0xFE;
    // The marker is still right here, so the one missing byte alone must cause the refusal.
    auto cut = std::vector<std::uint8_t>(good.begin(), good.end() - 1);
    for (const auto& file : {wrongMarker, cut, std::vector<std::uint8_t>{}})
        EXPECT_THROW(decodePicture(file), assettool::AssetError);
}

}  // namespace

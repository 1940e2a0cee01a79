/*
 * Checks how artwork becomes an icon: pixels are shrunk by area, then a 64-pixel design and its
 * 256-pixel enlargement are composed from the assets. The shrinking is tried on 2x2 squares with
 * known averages. The composed design is compared with the game palette, and the large icon with
 * the design itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "assettool/Assets.h"
#include "assettool/Icon.h"
#include "machine/Palette.h"

namespace {

using assettool::RgbaImage;

TEST(Icon, ShrinkingAveragesWhatEachPixelCoversWithoutDarkeningAtTheEdges)
{
    constexpr std::uint32_t white = 0xFFFFFFFF, red = 0xFFFF0000, clear = 0x00000000;
    struct Case {
        std::uint32_t expected;
        std::vector<std::uint32_t> pixels;  // 2x2, shrunk to 1x1
    };
    // Colour is weighted by alpha: two white and two clear pixels average to alpha 127.5, rounded
    // to 0x80, while the colour stays FFFFFF. With no alpha at all the result is plain zero.
    for (const Case& c : std::vector<Case>{
             {white, {white, white, white, white}},
             {0x80FFFFFF, {white, clear, clear, white}},  // half covered: half opaque, still white
             {0xFF800000, {red, 0xFF000000, red, 0xFF000000}},
             {clear, {clear, clear, clear, clear}},
         }) {
        const RgbaImage shrunk = assettool::resampleArea({2, 2, c.pixels}, 1, 1);
        EXPECT_EQ(shrunk.at(0, 0), c.expected) << std::hex << c.pixels[0] << " " << c.pixels[1];
    }
}

TEST(Icon, TheDesignInThePlayColoursOnARoundedTileStaysSharpAtWholeMultiples)
{
    const auto assets = assettool::loadAssets(VQ_TEST_SOURCE_DIR "/assets");
    const RgbaImage design = assettool::composeIcon(assets, assettool::iconDesignSize);
    ASSERT_EQ(design.width, 64);
    EXPECT_EQ(design.at(0, 0) >> 24, 0u) << "a rounded corner";
    EXPECT_EQ(design.at(63, 63) >> 24, 0u);
    EXPECT_EQ(design.at(0, 32), 0xFF000000u) << "the black of the field at the edge's middle";

    const auto rgb = machine::paletteRgb({0, 1});
    std::set<std::uint32_t> colours;
    // Fully transparent corner pixels carry no visible colour, so they are left out.
    for (std::uint32_t p : design.pixels)
        if (p >> 24)
            colours.insert(p & 0xFFFFFF);
    EXPECT_EQ(colours, (std::set<std::uint32_t>{rgb[0], rgb[1], rgb[2], rgb[3]}));

    // 256 / 64 = 4, so each design pixel must fill an unblended 4x4 block.
    const RgbaImage large = assettool::composeIcon(assets, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(large.at(x, y), design.at(x / 4, y / 4)) << "at " << x << ", " << y;
}

}  // namespace

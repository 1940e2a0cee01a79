#include <gtest/gtest.h>

#include <string>

#include "display/DigitGlyphs.h"
#include "display/NumberDisplay.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"

namespace {

struct FormatCase {
    std::string expected;
    std::int16_t value;
    int width;
};

TEST(FormatNumber, RightAlignsInWidthWithZerosAsLetterO)
{
    const FormatCase cases[] = {
        {"7", 7, 1},           {"O", 0, 1},           {" O", 0, 2},         {"1O", 10, 2},
        {"18", 18, 2},         {"   5", 5, 4},        {" 1OOO", 1000, 5},   {"OOOO", 10000, 4},
        {"2345", 12345, 4},    {"OOO", 1000, 3},      {"-3", -3, 2},        {"  -3", -3, 4},
        {"3", -3, 1},          {"-1OOO", -1000, 5},   {"    O", 0, 5},      {"   2O", 20, 5},
        {"     1O5", 105, 8},  {"   32767", 32767, 8}, {"  -32768", -32768, 8}, {"       O", 0, 8},
        {" 19", 19, 3},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(display::formatNumber(c.value, c.width), c.expected) << c.value << " at width " << c.width;
}

// The game's own glyphs (pixels 0 and 3) and the blank glyph.
display::DigitGlyphs testGlyphs()
{
    display::DigitGlyphs glyphs;
    display::buildDigitGlyphs(glyphs);
    glyphs.blank = display::glyphOfRows({});
    return glyphs;
}

class DrawNumber : public ::testing::Test {
protected:
    DrawNumber()
    {
        machine_.enterGraphicsMode();
        // A background of colour 2, which no glyph has, shows which pixels the glyphs touched.
        machine_.fillBox(0, 0, 319, 199, 2);
    }
    void draw(std::string_view text, int x, int y) { display::drawNumber(machine_, glyphs_, text, x, y); }

    // Cell `cell` of a number drawn at (x, y) shows glyph, or is untouched for nullptr; its
    // eighth column and the rows above and below it are never drawn.
    void expectCell(int x, int y, int cell, const display::Glyph* glyph)
    {
        int left = x + 8 * cell;
        for (int dy = -1; dy <= 7 && y + dy < 200; ++dy)
            for (int dx = 0; dx < 8 && left + dx < 320; ++dx) {
                bool inGlyph = glyph && dx < 7 && dy >= 0 && dy < 7;
                int expected = inGlyph ? machine::imagePixel(*glyph, dx, dy) : 2;
                ASSERT_EQ(machine_.screen().at(left + dx, y + dy), expected) << "cell " << cell << " at " << dx << "," << dy;
            }
    }

    machine::headless::HeadlessHost host_;
    machine::Machine machine_{host_};
    display::DigitGlyphs glyphs_ = testGlyphs();
};

TEST_F(DrawNumber, EachCharacterDrawsItsGlyphInItsOwnCell)
{
    draw(" O123456789", 13, 41);
    expectCell(13, 41, 0, &glyphs_.blank);
    for (int d = 0; d < 10; ++d)
        expectCell(13, 41, d + 1, &glyphs_.digits[d]);
    EXPECT_EQ(machine_.screen().at(12, 41), 2);
    EXPECT_EQ(machine_.screen().at(13 + 88, 41), 2);
}

TEST_F(DrawNumber, FiveOverTwelveWipesTheOne)
{
    draw(display::formatNumber(12, 2), 71 + 17, 131);
    draw(display::formatNumber(5, 2), 71 + 17, 131);
    expectCell(88, 131, 0, &glyphs_.blank);
    expectCell(88, 131, 1, &glyphs_.digits[5]);
}

TEST_F(DrawNumber, CharactersOutsideTheGlyphsLeaveTheirCellUntouched)
{
    draw(display::formatNumber(-3, 2), 40, 20);
    expectCell(40, 20, 0, nullptr);
    expectCell(40, 20, 1, &glyphs_.digits[3]);

    draw("0-A1", 40, 100);  // the digit 0 is not a glyph character: only O is
    for (int cell = 0; cell < 3; ++cell)
        expectCell(40, 100, cell, nullptr);
    expectCell(40, 100, 3, &glyphs_.digits[1]);
}

TEST_F(DrawNumber, ReachesTheLastColumnAndRow)
{
    draw("O", 313, 193);
    expectCell(313, 193, 0, &glyphs_.digits[0]);
}

}  // namespace

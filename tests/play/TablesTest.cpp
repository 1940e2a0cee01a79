/*
 * Checks the tables that buildKeyMaps and buildGameTables produce against values written out here:
 * digit glyphs, row and column positions, delays, stars and the two key maps. Each test builds a
 * fresh set, so none depends on another. The tables count from 1, which is why the comparisons
 * skip entry 0, while key positions are one more than the string index.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "play/KeyMap.h"
#include "play/Tables.h"

namespace {

using namespace std::string_literals;

// Both builders are needed for a full set of tables; each fills its part of the same object.
play::GameTables builtTables()
{
    play::GameTables tables;
    play::buildKeyMaps(tables);
    play::buildGameTables(tables);
    return tables;
}

// The glyph patterns as the game draws them: '#' is colour 3, '.' colour 0.
const std::array<std::array<const char*, 7>, 10> glyphPatterns{{
    {"..###..", ".##.##.", "##...##", "##...##", "##...##", ".##.##.", "..###.."},
    {"..##...", ".###...", "..##...", "..##...", "..##...", "..##...", "######."},
    {".####..", "##..##.", "....##.", "..###..", ".##....", "##..##.", "######."},
    {".####..", "##..##.", "....##.", "..###..", "....##.", "##..##.", ".####.."},
    {"...###.", "..####.", ".##.##.", "##..##.", "#######", "....##.", "...####"},
    {"######.", "##.....", "#####..", "....##.", "....##.", "##..##.", ".####.."},
    {"..###..", ".##....", "##.....", "#####..", "##..##.", "##..##.", ".####.."},
    {"######.", "##..##.", "....##.", "...##..", "..##...", "..##...", "..##..."},
    {".####..", "##..##.", "##..##.", ".####..", "##..##.", "##..##.", ".####.."},
    {".####..", "##..##.", "##..##.", ".#####.", "....##.", "...##..", ".###..."},
}};

TEST(GameTables, DigitGlyphsDecodeToTheirPatterns)
{
    play::GameTables tables = builtTables();
    for (int digit = 0; digit < 10; ++digit) {
        const display::Glyph& glyph = tables.glyphs.digits[digit];
        // The header gives the width in bits, 7 pixels of 2 bits, and then the height. It is
        // checked first because the pixel reads below assume this size.
        ASSERT_EQ(glyph[0], 14);
        ASSERT_EQ(glyph[1], 7);
        for (int row = 0; row < 7; ++row) {
            std::string decoded;
            // Turns the row back into text, so a failure shows the whole row as a picture instead
            // of one pixel's number.
            for (int x = 0; x < 7; ++x) {
                int pixel = machine::imagePixel(glyph, x, row);
                ASSERT_TRUE(pixel == 0 || pixel == 3) << "digit " << digit;
                decoded += pixel == 3 ? '#' : '.';
            }
            EXPECT_EQ(decoded, glyphPatterns[digit][row]) << "digit " << digit << ", row " << row + 1;
            // The eighth pixel position of each row, beyond the glyph, is clear.
            EXPECT_EQ(machine::imagePixel(glyph, 7, row), 0) << "digit " << digit << ", row " << row + 1;
        }
    }
}

TEST(GameTables, PositionsAndDelays)
{
    play::GameTables tables = builtTables();
    // Comparing whole vectors also catches a missing or extra entry. The expected lists stand in
    // parentheses because the macro would otherwise split them at their commas.
    EXPECT_EQ(std::vector<int>(tables.descentDelay.begin() + 1, tables.descentDelay.end()),
              (std::vector<int>{158, 142, 128, 112, 95, 80, 65, 50, 37}));
    // Steps of 7 pixels, from 1 for row 1 to 1 + 13 * 7 = 92 for row 14.
    EXPECT_EQ(std::vector<int>(tables.rowY.begin() + 1, tables.rowY.end()),
              (std::vector<int>{1, 8, 15, 22, 29, 36, 43, 50, 57, 64, 71, 78, 85, 92}));
    EXPECT_EQ(std::vector<int>(tables.columnX.begin() + 1, tables.columnX.end()),
              (std::vector<int>{6, 71, 136, 201, 266}));
}

TEST(GameTables, Stars)
{
    play::GameTables tables = builtTables();
    // The two lists are paired by index: star 1 is at (2, 3) and star 21 at (255, 75). A value
    // inserted in just one list would shift the stars after it.
    EXPECT_EQ(std::vector<int>(tables.starX.begin() + 1, tables.starX.end()),
              (std::vector<int>{2, 70, 144, 200, 246, 316, 2, 56, 121, 190, 253, 318, 5, 66, 127, 197, 262, 316, 62,
                                200, 255}));
    EXPECT_EQ(std::vector<int>(tables.starY.begin() + 1, tables.starY.end()),
              (std::vector<int>{3, 5, 0, 6, 0, 5, 31, 32, 33, 29, 31, 29, 54, 55, 55, 55, 57, 60, 74, 73, 75}));
}


TEST(GameTables, KeyboardKeyMapFindsEachKeyWhereItsActionIs)
{
    play::GameTables tables = builtTables();
    const std::string& map = tables.keyboardKeyMap;
    // 42 is also the position of Ctrl-C, the last character, so a key added or dropped anywhere
    // shows here.
    ASSERT_EQ(map.size(), 42u);
    struct Case {
        int position;
        std::string key;
    };
    // The s suffix keeps the null that leads a two-character text; without it the literal would
    // arrive as an empty string. The pairs ending in H and P must give 0, although the map holds
    // nulls.
    const Case cases[] = {
        {1, "K"},      {2, "k"},      {4, "s"},   {5, "X"},      {7, "M"},   {8, "m"},
        {9, "T"},      {10, "t"},     {11, "I"},  {15, " "},     {16, "J"},  {20, "<"},
        {21, ","},     {22, "\0K"s},  {24, "L"},  {28, ">"},     {29, "."},  {30, "\0M"s},
        {32, "0"},     {39, "7"},     {41, "9"},  {42, "\x03"},  {0, "\0H"s}, {0, "\0P"s},
        {0, "\0;"s},   {0, "\r"},     {0, "\x1b"}, {0, "\x10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(play::keyMapPosition(map, c.key), c.position)
            << "key of " << c.key.size() << " characters, first " << int(static_cast<unsigned char>(c.key[0]));
    // The K and M after the code-0 characters exist only for the cursor keys.
    EXPECT_EQ(map[22], 'K');
    // Index 30 is position 31, right after the null at 30 where the cursor key is found.
    EXPECT_EQ(map[30], 'M');
}

TEST(GameTables, JoystickKeyMap)
{
    play::GameTables tables = builtTables();
    // The whole string is compared because the order counts: the actions are chosen by the
    // positions 1, 2 and 3.
    EXPECT_EQ(tables.joystickKeyMap, "Tt\x03"s);
}

}  // namespace

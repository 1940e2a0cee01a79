/*
 * Checks the shapes of the built-in 8 x 8 font, one byte a row, without comparing them with stored
 * pictures. The tests go through the character codes and ask for general properties: which glyphs
 * have ink, that none is repeated, that a column stays free, and on which rows each kind of letter
 * stands. A failure names the character by code and sign.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "machine/Font.h"

namespace {

using machine::fontGlyph;
using machine::FontGlyph;

bool isBlank(const FontGlyph& glyph)
{
    for (auto row : glyph)
        if (row != 0)
            return false;
    return true;
}

// First and last row that hold a set pixel.
std::pair<int, int> inkRows(const FontGlyph& glyph)
{
    // A blank glyph gives -1 for both rows.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < 8; ++y)
        if (glyph[y] != 0) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    return {top, bottom};
}

std::string describe(int code) { return "code " + std::to_string(code) + " '" + char(code) + "'"; }

TEST(Font, OnlyThePrintableCharactersOtherThanSpaceHaveInk)
{
    for (int code = 0; code < 256; ++code) {
        // Codes 33 to 126; the space, 32, is a blank glyph too.
        bool printable = code > 32 && code < 127;
        EXPECT_EQ(!printable, isBlank(fontGlyph(static_cast<unsigned char>(code)))) << describe(code);
    }
}

TEST(Font, EveryPrintableGlyphIsDrawnOnce)
{
    // insert reports false for a glyph already in the set. The space takes part, so no other
    // character from 33 to 126 may be blank.
    std::set<FontGlyph> seen;
    for (int code = 32; code < 127; ++code)
        EXPECT_TRUE(seen.insert(fontGlyph(static_cast<unsigned char>(code))).second)
            << describe(code) << " repeats an earlier glyph";
}

TEST(Font, ColumnSevenStaysClearSoThatNeighboursNeverTouch)
{
    // Bit 7 is the leftmost pixel, so bit 0 is column seven.
    for (int code = 32; code < 127; ++code)
        for (auto row : fontGlyph(static_cast<unsigned char>(code)))
            EXPECT_EQ(0, row & 1) << describe(code);
}

TEST(Font, GlyphsStandOnTheirLines)
{
    struct Case {
        int top;
        int bottom;
        std::string codes;
    };
    // Letters stand on row 6 and only descenders, the comma and the underscore reach row 7.
    // Characters such as '-', ':' or '*' are in none of the groups and are not checked here.
    const Case cases[] = {
        {0, 6, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
        {0, 6, "bdfhiklt!?&%#$/\\|()[]{}<>@"},
        {2, 6, "acemnorsuvwxz"},
        {2, 7, "gpqy"},
        {0, 7, "j"},
        {5, 7, ","},
        {5, 6, "."},
        {7, 7, "_"},
    };
    for (const Case& c : cases)
        for (char code : c.codes) {
            auto [top, bottom] = inkRows(fontGlyph(static_cast<unsigned char>(code)));
            EXPECT_EQ(c.top, top) << describe(code);
            EXPECT_EQ(c.bottom, bottom) << describe(code);
        }
}

}  // namespace

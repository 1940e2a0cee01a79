/*
 * Checks the reader of text-drawn art: which characters become pixels, which lines are passed
 * over, what the error message says about a faulty source, and how rows are cut out of finished
 * art.
 */
#include <gtest/gtest.h>

#include <string>

#include "assettool/ArtGrid.h"
#include "assettool/AssetError.h"

namespace {

using assettool::Art;
using assettool::AssetError;
using assettool::parseArt;

TEST(ArtGrid, ReadsPixelsAndSkipsCommentsBlankLinesAndCarriageReturns)
{
    // A dot is colour 0, and the pixels come out row by row from the top.
    Art art = parseArt("; a comment\r\n.123\r\n\r\n321.\r\n", "test.art");
    ASSERT_EQ(4, art.width);
    ASSERT_EQ(2, art.height);
    EXPECT_EQ((std::vector<std::uint8_t>{0, 1, 2, 3, 3, 2, 1, 0}), art.pixels);
}

TEST(ArtGrid, RefusesFaultySourcesNamingTheLine)
{
    struct Case {
        std::string expectedInMessage;
        std::string text;
    };
    const Case cases[] = {
        {"test.art:3: row is 3 pixels wide, the first row 4", "....\n....\n...\n"},
        {"test.art:3: row is 5 pixels wide", "; comment\n....\n.....\n"},
        {"test.art:1: '#' in column 2 is not a pixel", ".#..\n"},
        {"test.art:2: '4' in column 4", "....\n...4\n"},
        {"test.art: no pixel rows", "; only a comment\n\n"},
    };
    for (const Case& c : cases) {
        try {
            parseArt(c.text, "test.art");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AssetError& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(c.expectedInMessage)) << error.what();
        }
    }
}

TEST(ArtGrid, CropRowsKeepsTheRowsAskedForWithinTheArt)
{
    Art art = parseArt("11\n22\n33\n", "test.art");
    // Five rows are asked for from row 1, but only two are left, so the result has two.
    EXPECT_EQ(parseArt("22\n33\n", "x"), assettool::cropRows(art, 1, 5));
    EXPECT_EQ(parseArt("11\n", "x"), assettool::cropRows(art, 0, 1));
}

}  // namespace

/*
 * Checks the packing of art into 16-bit words and back. Two header words hold the row width in
 * bits and the row count; then come the rows at two bits a pixel, each starting on a new byte.
 * Bytes fill a word low half first, and words left over stay zero. Sizes that do not fit are
 * refused in both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assettool/ArtGrid.h"
#include "assettool/AssetError.h"
#include "assettool/ImageWords.h"

namespace {

using assettool::Art;
using assettool::packImage;
using assettool::parseArt;
using assettool::unpackImage;

TEST(ImageWords, PacksTheDigitZeroIntoTheGameWords)
{
    Art zero = parseArt("..333..\n"
                        ".33.33.\n"
                        "33...33\n"
                        "33...33\n"
                        "33...33\n"
                        ".33.33.\n"
                        "..333..\n",
                        "zero");
    // Seven pixels make 14 bits, the first header word. The top row's bits are 00001111 110000,
    // padded to bytes 0x0F and 0xC0; low byte first that is 0xC00F, or -16369.
    std::vector<std::int16_t> expected = {14, 7, -16369, -4036, 15600, 15600, 15600, -4036, -16369};
    EXPECT_EQ(expected, packImage(zero, 9, "zero"));
}

TEST(ImageWords, RowsFollowEachOtherAcrossTheBytesOfAWord)
{
    // One byte a row: the second row fills the high byte of the first pixel word.
    Art art = parseArt("123\n"
                       "3.1\n"
                       "..2\n",
                       "small");
    // "123" is 01 10 11 plus two padding bits, 0x6C, and "3.1" is 0xC4. The third row, 0x08, has a
    // word to itself, and two zeros fill up the six words asked for.
    std::vector<std::int16_t> expected = {6, 3, static_cast<std::int16_t>(0x6C | 0xC4 << 8), 0x08, 0, 0};
    EXPECT_EQ(expected, packImage(art, 6, "small"));
}

TEST(ImageWords, UnpackGivesBackWhatWasPackedForEveryWidthInAByte)
{
    const std::string rows[] = {"1", "12", "123", "1231", "12312", "3.2.1.3.2", "..3.......1.2"};
    for (const std::string& row : rows) {
        // The middle row is reversed, so for uneven rows a mix-up of rows or pixel order shows.
        // The widths run from 1 to 13 pixels, one to four bytes a row.
        Art art = parseArt(row + "\n" + std::string(row.rbegin(), row.rend()) + "\n" + row + "\n", "round trip");
        EXPECT_EQ(art, unpackImage(packImage(art, 40, "round trip"), "round trip")) << row;
    }
}

TEST(ImageWords, ArtTooBigForItsWordsIsRefused)
{
    Art art(8, 3);  // 2 bytes a row: 4 + 6 bytes, 5 words
    EXPECT_NO_THROW(packImage(art, 5, "fits"));
    EXPECT_THROW(packImage(art, 4, "too big"), assettool::AssetError);
}

TEST(ImageWords, AHeaderAskingForMoreThanItsWordsIsRefused)
{
    struct Case {
        std::vector<std::int16_t> image;
    };
    const Case cases[] = {
        {{16, 3, 0, 0}},     // 3 rows of 2 bytes need 3 pixel words
        {{-2, 1, 0}},        // negative width
        {{2, -1, 0}},        // negative rows
        {{2}},               // no row count
    };
    for (const Case& c : cases)
        EXPECT_THROW(unpackImage(c.image, "bad"), assettool::AssetError) << c.image.size();
}

}  // namespace

/*
 * Checks how applyPicture turns the bytes of a picture file into pixels: which byte paints which
 * pixels, how far the stated length reaches, what is ignored and which error a broken file gives.
 * The helpers go the other way: screenMemoryOf packs a Screen into bytes and pictureFile puts the
 * header before them, so a test knows the screen to expect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "machine/PictureFile.h"

namespace {

using machine::PictureError;
using machine::Screen;
namespace picture = machine::picture;

using Bytes = std::vector<std::uint8_t>;

// A picture file: marker, segment, offset, length, then the data.
Bytes pictureFile(const Bytes& data, std::size_t length, std::uint8_t marker = picture::marker,
                  std::uint16_t segment = 0xB800, std::uint16_t offset = 0)
{
    Bytes file(picture::headerBytes + data.size());
    // Words are stored low byte first: a length of 8272 is 0x2050 and becomes 0x50, 0x20. The
    // length is separate from the data so that a header can claim more or less than follows.
    const std::uint16_t words[] = {segment, offset, static_cast<std::uint16_t>(length)};
    file[0] = marker;
    for (int i = 0; i < 3; ++i) {
        file[1 + 2 * i] = static_cast<std::uint8_t>(words[i]);
        file[2 + 2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
    }
    std::copy(data.begin(), data.end(), file.begin() + picture::headerBytes);
    return file;
}

// The screen memory that shows a screen, the unused tails left 0.
Bytes screenMemoryOf(const Screen& screen)
{
    // Four pixels share a byte, the leftmost in the top two bits, so each is ORed in: x = 5 is
    // shifted by 6 - 2 * 1 = 4. Values above 3 would spill into a neighbour.
    Bytes memory(picture::memoryBytes);
    for (int y = 0; y < machine::screenHeight; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            memory[machine::screenMemoryAddress(x, y)] |= static_cast<std::uint8_t>(screen.at(x, y) << (6 - 2 * (x % 4)));
    return memory;
}

// Seeds 1 to 3 apart differ at every pixel, so a pixel that was wrongly kept or replaced shows up.
Screen patternScreen(int seed)
{
    Screen screen;
    for (int y = 0; y < machine::screenHeight; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            screen.at(x, y) = static_cast<std::uint8_t>((x * 5 + y * 11 + seed + x / 3) & 3);
    return screen;
}

TEST(PictureFileTest, ABytePaintsItsFourPixelsInTheInterleavedLayout)
{
    struct Case {
        int x, y;  // leftmost of the byte's four pixels
        std::size_t address;
    };
    // Even rows start at 0 and odd rows at 8192, 80 bytes each: (4, 3) is 8192 + 80 + 1 = 8273,
    // and (316, 198) is 99 * 80 + 79 = 7999.
    const Case cases[] = {{0, 0, 0}, {4, 3, 8273}, {316, 198, 7999}, {0, 1, 8192}, {316, 199, 16191}};
    for (const Case& c : cases) {
        Bytes data(c.address + 1);
        data[c.address] = 0b00'01'10'11;
        Screen screen;
        EXPECT_EQ(machine::applyPicture(pictureFile(data, data.size()), screen), PictureError::None);
        Screen expected;
        for (int i = 0; i < 4; ++i)
            expected.at(c.x + i, c.y) = static_cast<std::uint8_t>(i);
        EXPECT_EQ(screen, expected) << c.address;
        EXPECT_EQ(machine::screenMemoryAddress(c.x + 1, c.y), c.address);
    }
    // Pixel (5, 3) lies in byte 8273 at bits 5 and 4.
    Bytes data(8274);
    data[8273] = 0b00'11'00'00;
    Screen screen;
    machine::applyPicture(pictureFile(data, data.size()), screen);
    EXPECT_EQ(screen.at(5, 3), 3);
}

TEST(PictureFileTest, TheLengthDecidesWhatChanges)
{
    Screen picture = patternScreen(1);
    Bytes memory = screenMemoryOf(picture);
    Screen under = patternScreen(2);

    // Everything; only the even rows; the even rows and the first odd row.
    for (std::size_t length : {std::size_t{16384}, std::size_t{8000}, std::size_t{8192 + 80}}) {
        // The data holds the whole picture each time; only the length in the header is shorter.
        Screen screen = under;
        EXPECT_EQ(machine::applyPicture(pictureFile(memory, length), screen), PictureError::None);
        for (int y = 0; y < machine::screenHeight; ++y) {
            // The 100 even rows fill bytes 0 to 7999. Row 1 fills 8192 to 8271, so 8272 bytes
            // complete it.
            bool replaced = y % 2 == 0 ? length >= 8000 : (y == 1 ? length >= 8272 : length >= 16384);
            for (int x = 0; x < machine::screenWidth; ++x)
                ASSERT_EQ(screen.at(x, y), replaced ? picture.at(x, y) : under.at(x, y))
                    << "length " << length << " at " << x << "," << y;
        }
    }
}

TEST(PictureFileTest, SegmentOffsetCtrlZAndUnusedBytesChangeNothingElse)
{
    Screen picture = patternScreen(3);
    Bytes memory = screenMemoryOf(picture);
    // Bytes 26 are data; the tails of the halves and anything past 16 KB are not.
    picture.at(0, 0) = 0, picture.at(1, 0) = 1, picture.at(2, 0) = 2, picture.at(3, 0) = 2;
    // 26 is 0b00'01'10'10, the pixels 0, 1, 2, 2 set above; taken as an end-of-file mark it would
    // cut the picture off.
    memory[0] = 26;
    for (std::size_t tail = 8000; tail < 8192; ++tail)
        memory[tail] = memory[tail + 8192] = 0xFF;
    // 65535 is the largest length the header's word can hold.
    memory.resize(0xFFFF, 0xAA);

    Screen screen = patternScreen(0);
    EXPECT_EQ(machine::applyPicture(pictureFile(memory, memory.size(), picture::marker, 0x1234, 0xFFFF), screen),
              PictureError::None);
    EXPECT_EQ(screen, picture);
}

TEST(PictureFileTest, BrokenFilesAreReportedAndKeepWhatWasRead)
{
    struct Case {
        PictureError error;
        Bytes file;
        std::size_t bytesStored;
    };
    Bytes data(80, 0xFF);  // one row
    const Case cases[] = {
        {PictureError::BadFileMode, {}, 0},
        {PictureError::BadFileMode, pictureFile(data, 80, 0xFE), 0},
        {PictureError::InputPastEnd, {picture::marker, 0, 0xB8, 0, 0}, 0},  // the header ends early
        {PictureError::InputPastEnd, pictureFile(data, 81), 80},
        {PictureError::InputPastEnd, pictureFile({}, 16384), 0},
        {PictureError::None, pictureFile({}, 0), 0},
    };
    for (const Case& c : cases) {
        Screen screen;
        EXPECT_EQ(machine::applyPicture(c.file, screen), c.error) << c.file.size();
        Screen expected;
        // Each byte gives four pixels, and the 80 bytes of row 0 are the first 320 entries of the
        // array.
        for (std::size_t i = 0; i < 4 * c.bytesStored; ++i)
            expected.pixels[i] = 3;
        EXPECT_EQ(screen, expected) << c.file.size();
    }
}

}  // namespace

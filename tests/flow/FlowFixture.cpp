/*
 * Builds a throwaway data folder for a machine on the headless host, and turns screen cells back
 * into text. Pictures hold a single repeated byte and image words carry their image number, so a
 * test can tell what was loaded. textAt and asShown both settle on the lowest character code with
 * a given glyph, so screen and expected text compare equal even where two characters look alike.
 */
#include "FlowFixture.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include "flow/Program.h"
#include "machine/Font.h"
#include "support/TestSupport.h"

namespace flowtest {

namespace {

// Words per image in file order, header included; the writer looks up image k at k - 1.
constexpr std::array<int, 6> imageWords{154, 154, 186, 71, 136, 2223};

char firstSameGlyph(char c)
{
    const machine::FontGlyph& glyph = machine::fontGlyph(static_cast<unsigned char>(c));
    for (int code = 32; code < 127; ++code)
        if (machine::fontGlyph(static_cast<unsigned char>(code)) == glyph)
            return static_cast<char>(code);
    return '?';
}

}  // namespace

std::int16_t fixtureImageWord(int image, int j)
{
    if (j == 0)
        return 8;  // 4 pixels wide
    if (j == 1)
        return 1;  // 1 row
    // Word 5 of image 2 is 2005. Only image 6 passes 1000 words, and its last value, 6000 + 2222,
    // still fits 16 bits.
    return static_cast<std::int16_t>(image * 1000 + j);
}

void writePicture(const std::filesystem::path& file, std::uint8_t fill)
{
    // Two-byte numbers stand low byte first: 0, 0x40 is 0x4000, or 16384.
    std::vector<char> bytes{char(0xFD), 0, char(0xB8), 0, 0, 0, 0x40};  // marker, segment, offset, 16384 bytes
    bytes.resize(7 + 16384, static_cast<char>(fill));
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeDataFiles(const std::filesystem::path& folder, ImageFileEnd end)
{
    writePicture(folder / "QUELB1.SCR", firstLoadingFill);
    writePicture(folder / "QUELB2.SCR", secondLoadingFill);
    writePicture(folder / "QUELB3.SCR", titleFill);
    std::ofstream out(folder / "IMAGES.DAT", std::ios::binary);
    for (int image = 1; image <= 6; ++image) {
        int words = imageWords[static_cast<std::size_t>(image - 1)];
        if (image == 6 && end == ImageFileEnd::OneWordShort)
            --words;
        for (int j = 0; j < words; ++j)
            out << fixtureImageWord(image, j) << "\r\n";
    }
    if (end == ImageFileEnd::WithTrailingText)
        out << "12345\r\n99999\r\nnot a number, at all\r\n";
}

std::string textAt(const machine::Screen& screen, int row, int column, int length)
{
    std::string text;
    for (int c = column; c < column + length; ++c) {
        char shown = '?';
        for (int code = 32; code < 127 && shown == '?'; ++code)
            if (testsupport::cellShows(screen, row, c, static_cast<unsigned char>(code)))
                shown = static_cast<char>(code);
        text += shown;
    }
    return text;
}

std::string asShown(std::string_view text)
{
    std::string shown;
    for (char c : text)
        shown += firstSameGlyph(c);
    return shown;
}

void saveScreenIfAsked(const machine::Machine& machine, std::string_view name)
{
    if (const char* folder = std::getenv("VQ_SCREENSHOT_DIR"))
        testsupport::writeScreenPng(machine, std::filesystem::path(folder) / name);
}

// The members are built in declaration order, so folder_ and host_ exist before the Machine that
// takes them. The files follow in the body, in time for startUp.
FlowTest::FlowTest()
    : folder_(testsupport::makeTempFolder()),
      machinePtr_(std::make_unique<machine::Machine>(host_, folder_)),
      machine_(*machinePtr_)
{
    writeDataFiles(folder_);
}

FlowTest::~FlowTest() { std::filesystem::remove_all(folder_); }

void FlowTest::startUp() { flow::runStartup(machine_, records_); }

void FlowTest::typeKeys(std::initializer_list<std::string_view> keys, std::int64_t first, std::int64_t step)
{
    // Times are absolute virtual microseconds, not offsets from now.
    std::int64_t at = first;
    for (std::string_view key : keys) {
        host_.typeKey(std::string(key), at);
        at += step;
    }
}

}  // namespace flowtest

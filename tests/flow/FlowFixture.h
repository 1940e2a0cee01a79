#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "flow/RunRecords.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"

namespace flowtest {

inline constexpr std::int64_t ms = 1000;

// The fixture pictures each fill the screen with one byte, so that a test can
// tell which of them is showing.
inline constexpr std::uint8_t firstLoadingFill = 0xFF;   // every pixel colour 3
inline constexpr std::uint8_t secondLoadingFill = 0x55;  // every pixel colour 1
inline constexpr std::uint8_t titleFill = 0xE4;          // colours 3, 2, 1, 0 across each byte

// How IMAGES.DAT of a fixture folder ends.
enum class ImageFileEnd {
    Complete,            // exactly the six images
    WithTrailingText,    // followed by more numbers and text that is no number
    OneWordShort,        // ends one word before the last word of the ground strip
};

// Word j of image k (1 to 6) of the fixture IMAGES.DAT: each image a valid
// 4x1 block in its header, then words that tell the images apart.
std::int16_t fixtureImageWord(int image, int j);

// Writes the three pictures and IMAGES.DAT into folder.
void writeDataFiles(const std::filesystem::path& folder, ImageFileEnd end = ImageFileEnd::Complete);
void writePicture(const std::filesystem::path& file, std::uint8_t fill);

// The characters that a row of text cells shows, each cell decoded as the first
// character whose font glyph it shows exactly; '?' for a cell that no character draws.
std::string textAt(const machine::Screen& screen, int row, int column, int length);
// What textAt reads from cells showing this text. With a font of distinct glyphs
// it is the text itself.
std::string asShown(std::string_view text);

// Writes the screen as a PNG into the folder named by VQ_SCREENSHOT_DIR, if set:
// for looking at the screens while working on them.
void saveScreenIfAsked(const machine::Machine& machine, std::string_view name);

// A machine on the headless host with its own data folder.
class FlowTest : public ::testing::Test {
protected:
    FlowTest();
    ~FlowTest() override;

    // Start-up, which leaves the records as the title screen finds them.
    void startUp();
    // Keys typed one after the other, step apart, the first at first.
    void typeKeys(std::initializer_list<std::string_view> keys, std::int64_t first, std::int64_t step = 100 * ms);

    std::filesystem::path folder_;
    machine::headless::HeadlessHost host_;
    std::unique_ptr<machine::Machine> machinePtr_;
    machine::Machine& machine_;
    flow::RunRecords records_{};
};

// Runs a screen that is expected to be stopped by the host's end of the run.
template <typename Body>
void runUntilEnd(Body body)
{
    EXPECT_THROW(body(), machine::ProgramEnd);
}

}  // namespace flowtest

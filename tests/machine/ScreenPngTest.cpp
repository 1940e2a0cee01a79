#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "machine/ScreenPng.h"
#include "support/TestSupport.h"

namespace {

// A screen of noise, so that its PNG is some kilobytes long.
machine::Screen noisyScreen()
{
    machine::Screen screen{};
    std::uint32_t state = 1;
    for (auto& pixel : screen.pixels) {
        state = state * 1664525u + 1013904223u;
        pixel = static_cast<std::uint8_t>(state >> 30);
    }
    return screen;
}

bool writeWithSizeLimit(const machine::Screen& screen, const std::filesystem::path& file, std::uint64_t limitBytes)
{
    return testsupport::underFileSizeLimit(limitBytes, [&] { return machine::writeScreenPng(screen, {0, 1}, file); });
}

TEST(ScreenPng, AWriteThatFailsAnywhereIsReportedAndLeavesTheFolderAsItWas)
{
    const machine::Screen screen = noisyScreen();
    const std::filesystem::path folder = testsupport::makeTempFolder();

    const auto whole = folder / "whole.png";
    ASSERT_TRUE(machine::writeScreenPng(screen, {0, 1}, whole));
    ASSERT_GT(std::filesystem::file_size(whole), 8192u);

    // Past a size limit the writes fail; neither a partial file nor a
    // damaged old one stays behind.
    const auto cut = folder / "cut.png";
    std::ofstream(cut) << "the old picture";
    for (std::uint64_t limit : {std::uint64_t{100}, std::uint64_t{4096}, std::filesystem::file_size(whole) - 1}) {
        EXPECT_FALSE(writeWithSizeLimit(screen, cut, limit)) << limit;
        EXPECT_EQ(std::filesystem::file_size(cut), 15u) << limit;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << limit;
    }
    // A full device takes a small picture whole into the C library's buffer and
    // fails only when it leaves it; the device itself is not removed.
    EXPECT_FALSE(machine::writeScreenPng(machine::Screen{}, {0, 1}, "/dev/full"));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    EXPECT_FALSE(machine::writeScreenPng(screen, {0, 1}, folder / "no" / "such.png"));
}

}  // namespace

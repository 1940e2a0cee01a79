#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>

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

// Runs the write under a file-size limit, with writes past it failing rather
// than ending the process (as the game has it).
bool writeWithSizeLimit(const machine::Screen& screen, const std::filesystem::path& file, rlim_t limitBytes)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    limited.rlim_cur = limitBytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = machine::writeScreenPng(screen, {0, 1}, file);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    return written;
}

TEST(ScreenPng, AWriteThatFailsAnywhereIsReportedAndLeavesNoPartialFile)
{
    const machine::Screen screen = noisyScreen();
    const std::filesystem::path folder = testsupport::makeTempFolder();

    const auto whole = folder / "whole.png";
    ASSERT_TRUE(machine::writeScreenPng(screen, {0, 1}, whole));
    ASSERT_GT(std::filesystem::file_size(whole), 8192u);

    // Past a size limit the last writes fail in libpng or in the final flush.
    for (rlim_t limit : {rlim_t{100}, rlim_t{4096}, std::filesystem::file_size(whole) - 1}) {
        const auto cut = folder / "cut.png";
        EXPECT_FALSE(writeWithSizeLimit(screen, cut, limit)) << limit;
        EXPECT_FALSE(std::filesystem::exists(cut)) << "a partial file stays behind at limit " << limit;
    }
    // A full device takes a small picture whole into the C library's buffer and
    // fails only when it leaves it; the device itself is not removed.
    EXPECT_FALSE(machine::writeScreenPng(machine::Screen{}, {0, 1}, "/dev/full"));
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    EXPECT_FALSE(machine::writeScreenPng(screen, {0, 1}, folder / "no" / "such.png"));
}

}  // namespace

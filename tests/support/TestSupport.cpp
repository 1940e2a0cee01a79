/*
 * Helpers shared by the tests: saving a machine's screen, comparing a text cell with the font,
 * running a write under a file-size limit and making a temporary folder.
 */
#include "support/TestSupport.h"

#include <sys/resource.h>

#include <csignal>
#include <random>

#include "machine/Font.h"
#include "machine/ScreenPng.h"

namespace testsupport {

void writeScreenPng(const machine::Machine& machine, const std::filesystem::path& file)
{
    machine::writeScreenPng(machine.screen(), machine.colors(), file);
}

bool underFileSizeLimit(std::uint64_t limitBytes, const std::function<bool()>& write)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // With the signal ignored, a write past the limit returns an error. It must be so before the
    // limit drops, and until the limit is back.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit changes, so the process may raise it again afterwards.
    limited.rlim_cur = static_cast<rlim_t>(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = write();
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    return written;
}

bool cellShows(const machine::Screen& screen, int row, int column, unsigned char code)
{
    const machine::FontGlyph& glyph = machine::fontGlyph(code);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Bit 7 is the leftmost pixel. Rows and columns count from 1: cell (2, 3) starts at x
            // 16, y 8.
            int expected = (glyph[y] >> (7 - x)) & 1 ? 3 : 0;
            if (screen.at(8 * (column - 1) + x, 8 * (row - 1) + y) != expected)
                return false;
        }
    return true;
}

std::filesystem::path makeTempFolder()
{
    std::random_device seed;
    auto folder = std::filesystem::temp_directory_path() / ("vq-test-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testsupport

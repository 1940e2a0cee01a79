#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Font.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"
#include "support/TestSupport.h"

namespace machinetest {

// A machine on the headless host, in graphics mode, as the game starts it.
struct MachineFixture : ::testing::Test {
    machine::headless::HeadlessHost host;
    machine::Machine machine{host};

    MachineFixture() { machine.enterGraphicsMode(); }
};

// How a call that should end the program ended.
struct Ending {
    bool ended = false;
    int exitStatus = -1;
    std::string standardError;
};

inline Ending runToEnd(const std::function<void()>& call)
{
    Ending ending;
    ::testing::internal::CaptureStderr();
    try {
        call();
    } catch (const machine::ProgramEnd& end) {
        ending.ended = true;
        ending.exitStatus = end.exitStatus;
    }
    ending.standardError = ::testing::internal::GetCapturedStderr();
    return ending;
}

// The error message of a report on standard error
// ("velloquintarix: message at address ...").
inline std::string reportedMessage(const Ending& ending)
{
    const std::string prefix = "velloquintarix: ";
    auto at = ending.standardError.find(" at address ");
    if (at == std::string::npos || !ending.standardError.starts_with(prefix))
        return {};
    return ending.standardError.substr(prefix.size(), at - prefix.size());
}

// The lines of standard error after the report's.
inline std::string detailOf(const Ending& ending)
{
    auto end = ending.standardError.find('\n');
    return end == std::string::npos ? std::string{} : ending.standardError.substr(end + 1);
}

// True when the text cell shows the character: glyph pixels 3, the rest 0.
inline bool cellShows(const machine::Screen& screen, int row, int column, char c)
{
    return testsupport::cellShows(screen, row, column, static_cast<unsigned char>(c));
}

// Checks that the text stands in consecutive cells from (row, column).
inline ::testing::AssertionResult showsText(const machine::Screen& screen, int row, int column, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!cellShows(screen, row, column + static_cast<int>(i), text[i]))
            return ::testing::AssertionFailure()
                   << "cell " << row << "," << column + i << " does not show '" << text[i] << "'";
    return ::testing::AssertionSuccess();
}

// A temporary data folder, removed with everything in it at the end of the test.
struct DataFolder {
    std::filesystem::path path = testsupport::makeTempFolder();
    DataFolder() = default;
    DataFolder(const DataFolder&) = delete;
    ~DataFolder() { std::filesystem::remove_all(path); }

    void write(const std::string& name, std::string_view bytes) const
    {
        std::FILE* out = std::fopen((path / name).string().c_str(), "wb");
        ASSERT_NE(out, nullptr) << name;
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
};

// A screen whose pixels all differ from their neighbours' in some way, so that
// a wrong pixel shows.
inline void fillWithPattern(machine::Machine& m)
{
    for (int y = 0; y < machine::screenHeight; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            m.setPixel(x, y, (x * 7 + y * 3 + x / 5) & 3);
}

}  // namespace machinetest

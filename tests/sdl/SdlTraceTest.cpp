/*
 * Checks that the host keeps a trace when VQ_TRACE is set and none when it is not. The first test
 * plays a frame and a key through a machine, lets both objects go at the end of the inner block,
 * and only then reads the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "machine/Machine.h"
#include "machine/sdl/SdlHost.h"
#include "sdl/SdlTestEvents.h"
#include "support/TestSupport.h"

namespace {

using machine::sdl::SdlHost;
using SdlTrace = sdltest::SdlHostTest;

// A line without a space is kept whole, since find then gives npos and substr takes all there is.
std::vector<std::string> firstWords(const std::filesystem::path& file)
{
    std::vector<std::string> words;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        words.push_back(line.substr(0, line.find(' ')));
    return words;
}

// VQ_TRACE names the file; the trace is written when the host goes down.
TEST_F(SdlTrace, RecordsKeysAndFramesWhenAsked)
{
    const auto file = testsupport::makeTempFolder() / "trace.txt";
    setenv("VQ_TRACE", file.c_str(), 1);
    {
        SdlHost host;
        machine::Machine machine(host);
        // Cleared before the first ASSERT, which could leave the test early and let later hosts in
        // this process trace too.
        unsetenv("VQ_TRACE");
        ASSERT_NE(host.trace(), nullptr);
        machine.enterGraphicsMode();
        machine.fillBox(0, 131, 10, 137, 3);
        sdltest::pushKey(SDL_SCANCODE_5, SDLK_5);
        machine.sleepBetweenPolls();  // presents the frame, then the key wakes it
        EXPECT_EQ(machine.pollKey(), "5");
    }
    const std::vector<std::string> words = firstWords(file);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), "clock");
    EXPECT_NE(std::find(words.begin(), words.end(), "present"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "key"), words.end());
}

TEST_F(SdlTrace, IsOffUnlessAsked)
{
    unsetenv("VQ_TRACE");
    SdlHost host;
    EXPECT_EQ(host.trace(), nullptr);
}

}  // namespace

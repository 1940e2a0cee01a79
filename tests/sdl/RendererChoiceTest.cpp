/*
 * Checks which device nodes count as a GPU, using temporary folders in place of the system's
 * device folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "machine/sdl/RendererChoice.h"
#include "support/TestSupport.h"

namespace {

using machine::sdl::gpuDeviceIn;

// An output stream creates the file but not its folders, so those come first.
void touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream{file};
}

TEST(RendererChoice, FindsAGpuByItsDeviceNode)
{
    struct Case {
        bool expected;
        const char* node;  // below the device folder; nullptr: none
    };
    for (Case c : {Case{true, "dri/card0"}, Case{true, "dri/renderD128"}, Case{true, "nvidiactl"},
                   Case{false, "dri/by-path"}, Case{false, "fb0"}, Case{false, nullptr}}) {
        // A new folder each time, so no earlier node is found.
        const auto devices = testsupport::makeTempFolder();
        if (c.node)
            touch(devices / c.node);
        EXPECT_EQ(gpuDeviceIn(devices), c.expected) << (c.node ? c.node : "nothing");
    }
}

}  // namespace

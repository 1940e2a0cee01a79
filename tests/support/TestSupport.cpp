#include "support/TestSupport.h"

#include <random>

#include "machine/ScreenPng.h"

namespace testsupport {

void writeScreenPng(const machine::Machine& machine, const std::filesystem::path& file)
{
    machine::writeScreenPng(machine.screen(), machine.colors(), file);
}

std::filesystem::path makeTempFolder()
{
    std::random_device seed;
    auto folder = std::filesystem::temp_directory_path() / ("vq-test-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testsupport

// The game's entry point: the command line, then the loop of screens (flow/)
// in a window, or on the headless host driven by a script. The window's host
// is a module loaded only when a window opens (app/WindowHostLoader.h).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/ScriptRunner.h"
#include "app/WindowHostLoader.h"
#include "flow/Program.h"
#include "machine/Machine.h"

namespace {

int runWindowed(const app::Options& options, const std::filesystem::path& dataFolder,
                const std::filesystem::path& executable)
{
    machine::window::WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.scale = options.scale;
    windowOptions.volume = options.volume;
    windowOptions.mute = options.mute;

    app::WindowHost host(nullptr, nullptr);
    try {
        host = app::openWindowHost(
            app::windowModuleCandidates(executable, VQ_MODULE_DIR_FROM_BINARY, VQ_INSTALLED_MODULE_DIR), windowOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velloquintarix: %s\n", e.what());
        return 1;
    }
    machine::Machine machine(*host, dataFolder);
    if (options.seed)
        machine.seedRandom(*options.seed);
    // The records live for the whole run; they are too large for a comfortable stack frame.
    auto records = std::make_unique<flow::RunRecords>();
    try {
        flow::runProgram(machine, *records);
    } catch (const machine::ProgramEnd& end) {
        return end.exitStatus;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velloquintarix: %s\n\n%s", parsed.error.c_str(), app::usageText().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("velloquintarix " VQ_VERSION);
        return 0;
    }
    const std::filesystem::path executable = app::runningExecutable(argv[0]);
    const std::filesystem::path dataFolder =
        options.dataFolder ? std::filesystem::path(*options.dataFolder)
                           : app::chooseDataFolder(app::dataFolderCandidates(executable, VQ_DATA_DIR_FROM_BINARY,
                                                                             VQ_INSTALLED_DATA_DIR));
    if (options.headless)
        return app::runScript(options, dataFolder);
    return runWindowed(options, dataFolder, executable);
}

// The game's entry point: the command line, then the loop of screens (flow/)
// in a window, or on the headless host driven by a script. The window's host
// is a module loaded only when a window opens (app/WindowHostLoader.h).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/KeptSessionOnHost.h"
#include "app/PracticeReport.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/ReportOutputs.h"
#include "app/RunGame.h"
#include "app/RunInputs.h"
#include "app/ScriptRunner.h"
#include "app/WindowHostLoader.h"
#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/OutputFile.h"
#include "machine/ProgramEnd.h"
#include "machine/UserMessage.h"
#include "practice/store/KeptPractice.h"

namespace {

using machine::exitAfterError;
constexpr int exitBadCommandLine = 2;

// The window's host, or nullptr (said on standard error) when none opens.
app::WindowHost openWindow(const app::Options& options, const std::filesystem::path& executable)
{
    machine::window::WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.scale = options.scale;
    windowOptions.volume = options.volume;
    windowOptions.mute = options.mute;

    try {
        return app::openWindowHost(
            app::windowModuleCandidates(executable, VQ_MODULE_DIR_FROM_BINARY, VQ_INSTALLED_MODULE_DIR), windowOptions);
    } catch (const std::exception& e) {
        machine::tellUser(e.what());
        return app::WindowHost(nullptr, nullptr);
    }
}

int runWindowed(const app::Options& options, const std::filesystem::path& dataFolder,
                const std::string& missingFileAdvice, const std::filesystem::path& executable)
{
    app::WindowHost host = openWindow(options, executable);
    if (!host)
        return exitAfterError;
    // With --keep-practice (as the desktop menu starts the game), the session's practice for its player.
    std::optional<app::KeptSession> kept;
    if (options.keepPractice)
        kept = app::keepSessionOn(*host, options.player, std::cerr);
    // With --record, a journal of every answer the window gives the game, for the same player.
    std::unique_ptr<app::SessionRecording> recording;
    if (options.recordFile) {
        const std::string player = kept ? kept->keeping.player : options.player.value_or("");
        recording = app::SessionRecording::open(
            *options.recordFile, *host, dataFolder, options.seed, player, std::cerr,
            {.inputs = app::runInputs(dataFolder, {}), .keptSession = kept ? kept->keeping.file : ""});
        if (!recording)
            return exitAfterError;
    }
    return app::runGame(*host, dataFolder, options.seed, missingFileAdvice, recording.get(),
                        kept ? &kept->keeping : nullptr);
}

int runHeadless(const app::Options& options, const std::filesystem::path& dataFolder, const std::string& advice)
{
    std::optional<app::KeptSession> kept;
    if (options.keepPractice)
        kept = app::keepSession(options.player, std::cerr);
    return app::runScript(options, dataFolder, {std::cin, std::cout, std::cerr}, advice,
                          kept ? &kept->keeping : nullptr);
}

// --replay: headless, or in the window with --window.
int runReplay(const app::Options& options, const std::filesystem::path& dataFolder, const std::string& advice,
              const std::filesystem::path& executable)
{
    app::WindowHost window(nullptr, nullptr);
    app::ReplayWindow inWindow;
    if (options.window)
        inWindow = [&] {
            window = openWindow(options, executable);
            return window.get();
        };
    return app::runReplay(*options.replayFile, dataFolder, {std::cout, std::cerr}, inWindow, advice);
}

// --report without files: the kept sessions of the player asked for, or of
// all, from the date asked for. A folder that cannot be read is said, and
// fails the run as a file that cannot be read does; its sessions are never
// taken for none.
int runKeptReport(const app::Options& options, const std::filesystem::path& dataFolder, const std::string& advice)
{
    const std::optional<std::filesystem::path> folder = app::keptPracticeFolder();
    std::vector<app::UnreadFolder> unread;
    // Without --only-window the sessions before --since still judge the sums.
    const std::optional<std::string> since = options.onlyWindow ? options.since : std::nullopt;
    const std::vector<std::filesystem::path> files =
        folder ? app::keptSessionFiles(*folder, options.player, since, &unread) : std::vector<std::filesystem::path>{};
    for (const app::UnreadFolder& each : unread)
        machine::tellUser(machine::shownPath(each.folder) + ": cannot read " +
                          (each.folder == *folder ? "the kept practice" : "the player's folder") + ": " +
                          each.why.message() + (files.empty() ? "" : " (left out of the report)"));
    if (files.empty() && !unread.empty())
        return exitAfterError;
    if (files.empty()) {
        std::string where = folder ? machine::shownPath(*folder) : "$XDG_DATA_HOME/velloquintarix";
        machine::tellUser("no practice kept in " + where + (options.player ? " for " + *options.player : "") +
                          (options.since ? " since " + *options.since : "") +
                          " (a game keeps its practice with --keep-practice, as the desktop menu starts it)");
        return exitAfterError;
    }
    app::ReportRequest request = app::reportRequest(options);
    for (const auto& file : files)
        request.files.push_back(file.string());
    request.dataAdvice = advice;
    const int status = app::runReport(request, dataFolder, {std::cout, std::cerr});
    return status == 0 && !unread.empty() ? app::exitJournalMisfit : status;
}

// Text for standard output; a status of 1 when it could not be written (a
// full disk, a closed output), as for any other output that failed.
int printed(const std::string& text)
{
    std::cout << text;
    return machine::statusAfterOutput(std::cout, std::cerr, 0);
}

int run(const std::vector<std::string_view>& arguments, const char* argv0)
{
    app::ParseResult parsed = app::parseCommandLine(arguments);
    if (!parsed.error.empty()) {
        machine::tellUser(parsed.error + " (velloquintarix --help lists the options)");
        return exitBadCommandLine;
    }
    const app::Options& options = parsed.options;
    if (options.help)
        return printed(app::usageText());
    if (options.version)
        return printed("velloquintarix " VQ_VERSION "\n");
    if (options.dataFolder) {
        if (std::string problem = app::dataOptionProblem(*options.dataFolder); !problem.empty()) {
            machine::tellUser(problem);
            return exitBadCommandLine;
        }
    }
    const std::filesystem::path executable = app::runningExecutable(argv0);
    const std::vector<std::filesystem::path> searched =
        options.dataFolder ? std::vector<std::filesystem::path>{*options.dataFolder}
                           : app::dataFolderCandidates(executable, VQ_DATA_DIR_FROM_BINARY, VQ_INSTALLED_DATA_DIR);
    const std::filesystem::path dataFolder = app::chooseDataFolder(searched);
    const std::string advice = app::missingFileAdvice(searched);
    if (options.headless)
        return runHeadless(options, dataFolder, advice);
    if (options.replayFile)
        return runReplay(options, dataFolder, advice, executable);
    if (options.report) {
        const app::OutputsProblem problem = app::reportOutputsProblem(app::reportRequest(options));
        if (!problem.clash.empty()) {
            machine::tellUser(problem.clash + " (velloquintarix --help lists the options)");
            return exitBadCommandLine;
        }
        if (!problem.place.empty()) {
            machine::tellUser(problem.place);
            return exitBadCommandLine;
        }
    }
    if (options.report && options.reportFiles.empty())
        return runKeptReport(options, dataFolder, advice);
    if (options.report) {
        app::ReportRequest request = app::reportRequest(options);
        request.dataAdvice = advice;
        return app::runReport(request, dataFolder, {std::cout, std::cerr});
    }
    return runWindowed(options, dataFolder, advice, executable);
}

// A standard stream the program was started without (closed by the caller)
// must not be taken by the first file the program opens: the report would
// go into a temporary file, or error lines into the report. Its number is
// given /dev/null opened the other way, so that every use of it fails as it
// would have.
void keepStandardStreamsFromFiles()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int placeholder = ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (placeholder >= 0 && placeholder != descriptor) {
            ::dup2(placeholder, descriptor);
            ::close(placeholder);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    keepStandardStreamsFromFiles();
    // Past a file-size limit a write should fail and be reported, not end the program.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // Whatever escapes (no memory left, above all) still ends with one line
    // and a failure status, never an abort.
    try {
        return run(std::vector<std::string_view>(argv + 1, argv + argc), argv[0]);
    } catch (const std::bad_alloc&) {
        machine::tellUser("out of memory");
    } catch (const std::exception& e) {
        machine::tellUser(e.what());
    }
    return exitAfterError;
}

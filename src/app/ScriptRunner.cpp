#include "app/ScriptRunner.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "app/LivePractice.h"
#include "app/Recording.h"
#include "app/RunInputs.h"
#include "app/ScriptParser.h"
#include "app/StateDump.h"
#include "app/UserFile.h"
#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/OutputFile.h"
#include "machine/ProgramEnd.h"
#include "machine/ScreenPng.h"
#include "machine/UserMessage.h"
#include "machine/headless/HeadlessHost.h"

namespace app {
namespace {

using machine::exitAfterError;
constexpr int exitUnreadableScript = 2;

struct ScriptText {
    std::string name;  // for messages: the file as given, or <stdin>
    std::string text;
};

std::optional<ScriptText> loadScript(const std::string& file, ScriptStreams streams)
{
    if (file == "-") {
        std::ostringstream text;
        text << streams.in.rdbuf();
        // The standard input shares the C library's stream, which remembers a failed read.
        if (streams.in.bad() || (&streams.in == &std::cin && std::ferror(stdin))) {
            streams.err << machine::messageLine("<stdin>: cannot read the script");
            return std::nullopt;
        }
        return ScriptText{"<stdin>", text.str()};
    }
    std::optional<std::string> text = readUserFile(file, "script", file, streams.err);
    if (!text)
        return std::nullopt;
    return ScriptText{file, std::move(*text)};
}

// What the script's events work on while the program runs.
struct Run {
    machine::headless::HeadlessHost& host;
    machine::Machine& machine;
    const flow::RunRecords& records;
    ScriptStreams streams;
    std::string scriptName;
    std::vector<std::filesystem::path> inputs;  // which no snapshot may replace
};

// The dump's line goes out at once, so that a reader of a pipe sees it when
// it happens; a standard output that cannot take it ends the run as an error.
void writeDumpLine(const Run& run, const std::string& line)
{
    run.streams.out << line << '\n';
    run.streams.out.flush();
    if (!run.streams.out) {
        run.streams.err << machine::messageLine("cannot write the dump to standard output");
        throw machine::ProgramEnd{exitAfterError};
    }
}

// Turns the commands into events of the headless host at their virtual times
// and returns the time at which the script ends.
std::int64_t schedule(const std::vector<Command>& commands, Run& run)
{
    std::int64_t now = 0;
    for (const Command& command : commands) {
        std::visit(
            [&](const auto& action) {
                using T = std::decay_t<decltype(action)>;
                if constexpr (std::is_same_v<T, Wait>) {
                    now += action.micros;
                } else if constexpr (std::is_same_v<T, Key>) {
                    run.host.typeKey(action.keyText, now);
                } else if constexpr (std::is_same_v<T, CtrlBreak>) {
                    run.host.pressCtrlBreak(now);
                } else if constexpr (std::is_same_v<T, Stick>) {
                    run.host.moveStick(action.count == Stick::noJoystick ? machine::joystickSilent : action.count, now);
                } else if constexpr (std::is_same_v<T, Button>) {
                    run.host.setButton(action.down, now);
                } else if constexpr (std::is_same_v<T, Snapshot>) {
                    run.host.at(now, [&run, file = action.file, line = command.line] {
                        std::string why;
                        if (!machine::writeScreenPng(run.machine.screen(), run.machine.colors(), file, run.inputs,
                                                     why)) {
                            run.streams.err << machine::messageLine(run.scriptName + ':' + std::to_string(line) +
                                                                    ": cannot write the snapshot " + file + ": " + why);
                            throw machine::ProgramEnd{exitAfterError};
                        }
                    });
                } else if constexpr (std::is_same_v<T, Dump>) {
                    run.host.at(now, [&run] {
                        writeDumpLine(run, stateDump(run.records, run.machine.screen(), run.machine.colors()));
                    });
                }
            },
            command.action);
    }
    return now;
}

}  // namespace

int runScript(const Options& options, const std::filesystem::path& dataFolder, ScriptStreams streams,
              const std::string& missingFileAdvice, const PracticeKeeping* practice)
{
    std::optional<ScriptText> script = loadScript(options.scriptFile.value_or("-"), streams);
    if (!script)
        return exitUnreadableScript;
    ParsedScript parsed = parseScript(script->text);
    if (!parsed.errors.empty()) {
        for (const ScriptError& error : parsed.errors)
            streams.err << machine::messageLine(script->name + ':' + std::to_string(error.line) + ": " + error.message);
        return exitUnreadableScript;
    }

    std::vector<std::filesystem::path> inputs = runInputs(dataFolder, {options.scriptFile.value_or("-")});
    machine::headless::HeadlessHost host;
    std::unique_ptr<SessionRecording> recording;
    if (options.recordFile) {
        // The journal says whose session it is, as the practice kept of it does.
        const std::string player = practice ? practice->player : options.player.value_or("");
        recording = SessionRecording::open(*options.recordFile, host, dataFolder, options.seed, player, streams.err,
                                           {.inputs = inputs, .keptSession = practice ? practice->file : ""});
        if (!recording)
            return exitAfterError;
    }
    machine::ClockWatch gameHost(recording ? recording->host() : host);
    machine::Machine machine(gameHost, dataFolder, missingFileAdvice);
    if (options.seed)
        machine.seedRandom(*options.seed);
    // The records live for the whole run; they are too large for a comfortable stack frame.
    auto records = std::make_unique<flow::RunRecords>();
    std::unique_ptr<PracticeLogWriter> practiceLog;
    if (practice)
        practiceLog = startPracticeLog(*practice, gameHost, recording.get());
    Run run{host, machine, *records, streams, script->name, std::move(inputs)};
    // The script's last moment still belongs to it: its final dump runs, and
    // the program ends as if its window were closed.
    host.endAt(schedule(parsed.commands, run));

    int status = 0;
    try {
        flow::runProgram(machine, *records, practiceLog.get());
    } catch (const machine::ProgramEnd& end) {
        status = end.exitStatus;
    }
    if (practiceLog)
        practiceLog->finish(*records, GameEnding::LeftProgram);
    if (recording)
        status = recording->finish(status, machine);
    return machine::statusAfterOutput(streams.out, streams.err, status);
}

int runScript(const Options& options, const std::filesystem::path& dataFolder, const std::string& missingFileAdvice)
{
    return runScript(options, dataFolder, {std::cin, std::cout, std::cerr}, missingFileAdvice);
}

}  // namespace app

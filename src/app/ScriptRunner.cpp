#include "app/ScriptRunner.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "app/ScriptParser.h"
#include "app/StateDump.h"
#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "machine/ScreenPng.h"
#include "machine/headless/HeadlessHost.h"

namespace app {
namespace {

constexpr int exitAfterError = 1;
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
        return ScriptText{"<stdin>", text.str()};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        streams.err << file << ": cannot open the script\n";
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        streams.err << file << ": cannot read the script\n";
        return std::nullopt;
    }
    return ScriptText{file, std::move(text)};
}

// What the script's events work on while the program runs.
struct Run {
    machine::headless::HeadlessHost& host;
    machine::Machine& machine;
    const flow::RunRecords& records;
    ScriptStreams streams;
    std::string scriptName;
};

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
                        if (!machine::writeScreenPng(run.machine.screen(), run.machine.colors(), file)) {
                            run.streams.err << run.scriptName << ':' << line << ": cannot write the snapshot "
                                            << file << '\n';
                            throw machine::ProgramEnd{exitAfterError};
                        }
                    });
                } else if constexpr (std::is_same_v<T, Dump>) {
                    run.host.at(now, [&run] {
                        run.streams.out << stateDump(run.records, run.machine.screen(), run.machine.colors()) << '\n';
                    });
                }
            },
            command.action);
    }
    return now;
}

}  // namespace

int runScript(const Options& options, const std::filesystem::path& dataFolder, ScriptStreams streams)
{
    std::optional<ScriptText> script = loadScript(options.scriptFile.value_or("-"), streams);
    if (!script)
        return exitUnreadableScript;
    ParsedScript parsed = parseScript(script->text);
    if (!parsed.errors.empty()) {
        for (const ScriptError& error : parsed.errors)
            streams.err << script->name << ':' << error.line << ": " << error.message << '\n';
        return exitUnreadableScript;
    }

    machine::headless::HeadlessHost host;
    machine::Machine machine(host, dataFolder);
    if (options.seed)
        machine.seedRandom(*options.seed);
    // The records live for the whole run; they are too large for a comfortable stack frame.
    auto records = std::make_unique<flow::RunRecords>();
    Run run{host, machine, *records, streams, script->name};
    // The script's last moment still belongs to it: its final dump runs, and
    // the program ends as if its window were closed.
    host.endAt(schedule(parsed.commands, run));

    int status = 0;
    try {
        flow::runProgram(machine, *records);
    } catch (const machine::ProgramEnd& end) {
        status = end.exitStatus;
    }
    streams.out.flush();
    return status;
}

int runScript(const Options& options, const std::filesystem::path& dataFolder)
{
    return runScript(options, dataFolder, {std::cin, std::cout, std::cerr});
}

}  // namespace app

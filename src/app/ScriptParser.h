#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// The commands of a script that drives a headless run. Each command happens at
// the script's current virtual time; only Wait moves that time on.
struct Wait {
    std::int64_t micros = 0;
    bool operator==(const Wait&) const = default;
};
// One key as its PC key text (one character, or code 0 and the scan code).
struct Key {
    std::string keyText;
    bool operator==(const Key&) const = default;
};
struct CtrlBreak {
    bool operator==(const CtrlBreak&) const = default;
};
// The joystick's X count from now on; noJoystick when nothing answers.
struct Stick {
    static constexpr int noJoystick = -1;
    int count = noJoystick;
    bool operator==(const Stick&) const = default;
};
struct Button {
    bool down = false;
    bool operator==(const Button&) const = default;
};
struct Snapshot {
    std::string file;
    bool operator==(const Snapshot&) const = default;
};
struct Dump {
    bool operator==(const Dump&) const = default;
};

using Action = std::variant<Wait, Key, CtrlBreak, Stick, Button, Snapshot, Dump>;

struct Command {
    int line = 0;  // 1-based line of the script, for messages
    Action action;
    bool operator==(const Command&) const = default;
};

struct ScriptError {
    int line = 0;
    std::string message;
    bool operator==(const ScriptError&) const = default;
};

struct ParsedScript {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;  // empty when every line was understood
};

// Reads a whole script. Pure: text in, commands or line-numbered errors out.
// `type TEXT` becomes one Key command per character.
ParsedScript parseScript(std::string_view text);

// The key text of a key name ("enter", "f1", "ctrl-a", "7"), or "" when the
// name is unknown. Ctrl-Break is not a key text and is not named here.
std::string keyTextForName(std::string_view name);

}  // namespace app

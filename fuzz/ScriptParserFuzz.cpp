// Any bytes as a script: the parser ends in commands or in line-numbered
// messages, never in a crash, and its messages are safe to print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    app::ParsedScript parsed = app::parseScript(text);

    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    int previous = 0;
    for (const app::Command& command : parsed.commands) {
        if (command.line < previous || command.line > lines)
            std::abort();
        previous = command.line;
        if (const auto* wait = std::get_if<app::Wait>(&command.action); wait && wait->micros < 0)
            std::abort();
        if (const auto* key = std::get_if<app::Key>(&command.action); key && (key->keyText.empty() || key->keyText.size() > 2))
            std::abort();
    }
    for (const app::ScriptError& error : parsed.errors) {
        if (error.line < 1 || error.line > lines || error.message.empty())
            std::abort();
        for (char c : error.message) {
            if (c < 32 || c > 126)
                std::abort();
        }
    }
    return 0;
}

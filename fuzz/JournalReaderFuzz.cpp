// Any bytes as a journal: the reader ends in lines or in a message that says
// where and why, never in a crash; what it reads back writes out the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "machine/journal/JournalReader.h"

namespace {

void checkMessage(const machine::journal::JournalMisfit& misfit, int lines)
{
    const std::string why = misfit.what();
    if (misfit.line() < 0 || misfit.line() > lines || why.empty())
        std::abort();
    for (char c : why)
        if (c < 32 || c > 126)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace machine::journal;
    std::string text(reinterpret_cast<const char*>(data), size);
    // A last line without its newline is a line too.
    int lines = !text.empty() && text.back() != '\n';
    for (char c : text)
        lines += c == '\n';
    try {
        JournalReader reader(text);
        // A header that reads writes out as its own first lines.
        if (headerText(reader.header()).size() > text.size() + 64)
            std::abort();
        int previous = 0;
        for (const JournalLine* line; (line = reader.peek()) != nullptr; reader.consume()) {
            if (line->number <= previous || line->number > lines)
                std::abort();
            previous = line->number;
            for (const JournalInput& input : line->inputs) {
                if (input.ctrlBreak)
                    continue;
                std::string token;
                appendKeyToken(token, input.keyText);
                if (keyOfToken(token) != input.keyText)
                    std::abort();
            }
        }
    } catch (const JournalMisfit& misfit) {
        checkMessage(misfit, lines);
    }
    return 0;
}

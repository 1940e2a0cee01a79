#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/journal/JournalFormat.h"

namespace machine::journal {

// A journal that cannot be read, or that does not fit the program replaying
// it: where (the line, from 1; 0 for the journal as a whole) and why.
class JournalMisfit : public std::runtime_error {
public:
    JournalMisfit(int line, const std::string& why) : std::runtime_error(why), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// What one pump or wait handed over, in order.
struct JournalInput {
    bool ctrlBreak = false;
    std::string keyText;
};

// One line after the header.
struct JournalLine {
    int number = 0;        // in the file, from 1
    bool isEnd = false;    // the last line: the program ended
    Question question{};   // unless isEnd
    std::int64_t value = 0;            // time: microseconds since the last reading; refresh period;
                                       // stick count; button 1 down, 0 up
    std::optional<std::uint64_t> hash; // screen: the frame to check; end: the final screen
    std::vector<JournalInput> inputs;  // pump, wait
    std::optional<int> closedStatus;   // the host ended the program at this call
    int exitStatus = 0;                // end
};

// Reads a journal's text line by line, as the replay asks for them, so that
// a journal cut short replays up to where it stops.
class JournalReader {
public:
    // Reads the header; throws JournalMisfit when the text is not a journal.
    explicit JournalReader(std::string text);

    const JournalHeader& header() const { return header_; }
    // The next line, or nullptr after the last whole line. Throws JournalMisfit
    // for a line that cannot be read.
    const JournalLine* peek();
    void consume() { havePeeked_ = false; }
    // The number of the line that comes next (the one peek gives).
    int nextLineNumber() const;
    // The text stopped in the middle of a line (what a killed recording leaves).
    bool endsInsideLine() const;

private:
    // The next whole line, without its newline; nullopt at the end.
    std::optional<std::string_view> nextText();
    void readHeader();
    void parseLine(std::string_view text);
    [[noreturn]] void fail(const std::string& why) const;

    std::string text_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
    JournalHeader header_;
    JournalLine line_;
    bool havePeeked_ = false;
    std::optional<std::string_view> pendingText_;  // the first line after the header
};

}  // namespace machine::journal

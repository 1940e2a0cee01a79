#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/FileBytes.h"
#include "machine/NumberReader.h"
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

// The most a journal may hold: far more than the longest session makes (an
// hour of typing in the window makes some 8 MB). A file read on beyond it is
// not a journal (a device, a file of zeros), and the reading stops there.
inline constexpr std::uint64_t longestJournalBytes = std::uint64_t{256} << 20;

// Reads a journal line by line as the replay asks for them, from its text or
// as a stream from a file, so that a journal cut short replays up to where it
// stops and no more than a line of it is held at a time. A line ends with a
// line feed, or with a carriage return and a line feed (a journal that went
// through Windows).
class JournalReader {
public:
    // Read the header; throw JournalMisfit when the text is not a journal.
    explicit JournalReader(std::string text);
    // The file must outlive the reader; a failure to read it is a JournalMisfit
    // too, and so are more bytes than the limit.
    explicit JournalReader(FileByteSource& file, std::uint64_t limitBytes = longestJournalBytes);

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
    // The bytes of a journal given as text.
    class TextBytes final : public ByteSource {
    public:
        explicit TextBytes(std::string text) : text_(std::move(text)) {}
        int peek() override { return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : -1; }
        void advance() override { ++position_; }

    private:
        std::string text_;
        std::size_t position_ = 0;
    };

    // The next whole line, without its line end; nullopt at the end. Throws at
    // the first byte that no journal holds.
    std::optional<std::string_view> nextText();
    void readHeader();
    void parseLine(std::string_view text);
    [[noreturn]] void fail(const std::string& why) const;
    [[noreturn]] void failInLine(const std::string& why) const;

    std::optional<TextBytes> text_;
    ByteSource& bytes_;
    FileByteSource* file_ = nullptr;  // when reading a file: its failures
    std::uint64_t limitBytes_ = longestJournalBytes;
    std::uint64_t bytesRead_ = 0;
    bool cutInsideLine_ = false;
    std::string lineText_;
    int lineNumber_ = 0;
    JournalHeader header_;
    JournalLine line_;
    bool havePeeked_ = false;
    std::optional<std::string> pendingText_;  // the first line after the header
};

}  // namespace machine::journal

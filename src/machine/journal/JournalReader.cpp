/*
 * Reads a journal from a string or a file, one line at a time, and throws JournalMisfit with a
 * line number at the first thing that does not fit. The constructor reads the header at once, up
 * to the first question or end line, which it keeps in pendingText_ because it belongs to the
 * body. After that peek parses one line into line_ and hands out a pointer to it. Both stages take
 * their lines from nextText, which checks bytes and lengths and counts lines, and split them with
 * Words. Text views point into lineText_, which the next nextText call overwrites, so whatever
 * must last is copied.
 */
#include "machine/journal/JournalReader.h"

#include <cstdint>
#include <cstring>
#include <set>

#include "machine/CalendarDate.h"
#include "machine/ClockTime.h"
#include "machine/WholeNumber.h"

namespace machine::journal {

namespace {

// The largest values a line may give, far beyond any session's, so that an
// edited journal cannot make the Machine's sums of times overflow.
constexpr std::int64_t longestClockStep = std::int64_t{1} << 50;  // 35 years in microseconds
constexpr std::int64_t longestRefresh = 10000000;

// Longer lines are not the recorder's: a pump line of sixteen keys, each
// written as \x escapes, stays far below this.
constexpr std::size_t longestLine = 4096;

// Splits a line at single spaces.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    // Gives at least one word, even for an empty line, so callers may dereference the first result
    // unchecked. Two spaces in a row or one at the end give an empty word: "date " is "date" and
    // then "".
    std::optional<std::string_view> next()
    {
        if (done_)
            return std::nullopt;
        const std::size_t space = rest_.find(' ');
        std::string_view word = rest_.substr(0, space);
        if (space == std::string_view::npos)
            done_ = true;
        else
            rest_.remove_prefix(space + 1);
        return word;
    }

private:
    std::string_view rest_;
    bool done_ = false;
};

// Lets callers pass words.next() straight in: a word that is not there and one that is not a
// number both come out as nullopt.
template <typename Number>
std::optional<Number> numberOf(std::optional<std::string_view> word)
{
    return word ? wholeNumber<Number>(*word) : std::nullopt;
}

// A line of the journal as a message quotes it: its start, as far as it matters.
std::string quoted(std::string_view text)
{
    constexpr std::size_t longestQuote = 40;
    return '"' + std::string(text.substr(0, longestQuote)) + (text.size() > longestQuote ? "...\"" : "\"");
}

// A size as a message says it: in MB when it is a whole number of them.
std::string sizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t megabyte = std::uint64_t{1} << 20;
    // 3145728 bytes read as "3 MB", 1500000 as "1500000 bytes".
    return bytes % megabyte == 0 ? std::to_string(bytes / megabyte) + " MB" : std::to_string(bytes) + " bytes";
}

}  // namespace

// bytes_ reads from the string held in text_, so text_ has to be initialised first.
JournalReader::JournalReader(std::string text) : text_(std::in_place, std::move(text)), bytes_(*text_) { readHeader(); }

// Keeps a pointer to the caller's file, which must outlive the reader.
JournalReader::JournalReader(FileByteSource& file, std::uint64_t limitBytes)
    : bytes_(file), file_(&file), limitBytes_(limitBytes)
{
    readHeader();
}

int JournalReader::nextLineNumber() const
{
    if (havePeeked_)
        return line_.number;
    return pendingText_ ? lineNumber_ : lineNumber_ + 1;
}

bool JournalReader::endsInsideLine() const { return cutInsideLine_; }

// For a line that nextText has returned, and so counted.
void JournalReader::fail(const std::string& why) const { throw JournalMisfit(lineNumber_, why); }

// For trouble while a line is still being read: lineNumber_ counts only whole lines, so the
// current one is the next.
void JournalReader::failInLine(const std::string& why) const { throw JournalMisfit(lineNumber_ + 1, why); }

// The next line without its line ending, or nullopt at the end of the input. Text after the last
// line feed is not returned as a line. The view holds until the next call.
std::optional<std::string_view> JournalReader::nextText()
{
    lineText_.clear();
    for (;;) {
        int byte = bytes_.peek();
        if (byte < 0) {
            // A failed read looks like the end of the input here; without this check, a disk error
            // would pass for a journal that simply stops.
            if (file_ && file_->failed())
                failInLine(std::string("cannot read the journal: ") + std::strerror(file_->systemError()));
            cutInsideLine_ = !lineText_.empty();
            return std::nullopt;
        }
        bytes_.advance();
        // Counted before the comparison, so a journal of exactly limitBytes_ bytes is still read
        // and the next byte is refused.
        if (++bytesRead_ > limitBytes_)
            failInLine("the journal goes on past " + sizeText(limitBytes_) + ", far more than any session makes");
        // Only a carriage return right before a line feed is skipped; one anywhere else fails the
        // byte check below.
        if (byte == '\r' && bytes_.peek() == '\n')
            continue;  // the line feed ends the line
        if (byte == '\n')
            break;
        if (byte < ' ' || byte > '~')
            failInLine("a byte that no journal line holds (binary data?)");
        // Tested before the byte is added: a line of 4096 characters passes, one more does not.
        if (lineText_.size() == longestLine)
            failInLine("a line too long to be a journal's");
        lineText_ += static_cast<char>(byte);
    }
    ++lineNumber_;
    return std::string_view(lineText_);
}

void JournalReader::readHeader()
{
    auto first = nextText();
    if (!first) {
        if (bytesRead_ == 0)
            fail("the journal is empty");
        fail("not a journal: no whole line");
    }
    const std::string_view firstLine = *first;
    // The blank after the words is part of the match, and the rest of the line must be the number
    // and nothing else: "velloquintarix journal 2" gives 2.
    const std::optional<int> version =
        firstLine.starts_with(std::string(magicWords) + ' ')
            ? wholeNumber<int>(firstLine.substr(magicWords.size() + 1), 1, 1000000)
            : std::nullopt;
    if (!version) {
        if (firstLine.starts_with(magicWords))
            fail("a journal of another format (" + std::string(firstLine) + "); this program reads up to \"" +
                 std::string(magicLine) + "\"");
        fail("not a journal of this game: the first line is not \"" + std::string(magicLine) + "\"");
    }
    // Checked before any other line is read, since a later form may hold header lines unknown
    // here.
    if (*version > journalVersion)
        fail("a journal of a later form (" + std::string(firstLine) + "); this program reads up to \"" +
             std::string(magicLine) + "\"");
    header_.version = *version;
    // A journal of the first form does not name its frame check.
    header_.check.reset();
    bool haveProgram = false, haveStart = false;
    std::set<std::string> dataNames;
    for (;;) {
        auto text = nextText();
        if (!text)
            break;
        Words words(*text);
        const std::string_view key = *words.next();
        if (key == endWord || questionOfWord(key)) {
            // Copied, because lineText_ changes with the next read. peek parses this line first;
            // without it the body would lose its first line.
            pendingText_ = std::string(*text);
            break;
        }
        auto value = words.next();
        if (key == "program" && value) {
            header_.program = std::string(*value);
            haveProgram = true;
        } else if (key == "date" && value) {
            // An empty date is let through, as headerText writes "date " when it has none.
            if (!value->empty() && !isCalendarDate(*value))
                fail("the date is not a day of the calendar as YYYY-MM-DD: " + quoted(*text));
            header_.date = std::string(*value);
        } else if (key == "start" && value) {
            auto micros = numberOf<std::int64_t>(value);
            if (!micros || *micros < 0 || *micros >= microsPerDay)
                fail("the time of day at start is not a count of microseconds in a day");
            header_.timeOfDayAtStartMicros = *micros;
            haveStart = true;
        } else if (key == "data" && value) {
            if (!dataNames.insert(std::string(*value)).second)
                fail("a data file named twice: " + quoted(*text));
            JournalHeader::DataFile file{std::string(*value), std::nullopt};
            auto hash = words.next();
            // "missing" leaves the hash as nullopt, which records that the file was not there; a
            // line without any third word is an error.
            if (hash && *hash != "missing") {
                file.hash = hashOfText(*hash);
                if (!file.hash)
                    fail("the data file's hash is not sixteen hex digits");
            } else if (!hash) {
                fail("a data file without its hash");
            }
            header_.dataFiles.push_back(std::move(file));
        } else if (key == "seed" && value) {
            auto seed = numberOf<int>(value);
            if (!seed || *seed < 0 || *seed > 65535)
                fail("the seed is not a number from 0 to 65535");
            header_.seed = *seed;
        } else if (key == "check" && value && header_.version >= 2) {
            // The version test in this condition and the three after it sends such a line in a
            // version 1 journal to the last branch, which refuses it.
            header_.check = frameCheckOfName(*value);
            if (!header_.check)
                fail("a frame check this program does not know: " + quoted(*text));
        } else if (key == "player" && value && header_.version >= 2) {
            auto player = keyOfToken(*value);
            if (!player || words.next())
                fail("the player's name is one token, as a key's text is written: " + quoted(*text));
            header_.player = std::move(*player);
        } else if (key == "session" && value && header_.version >= 2) {
            header_.session = std::string(*value);
            if (header_.session.empty() || words.next())
                fail("the session's id is one word: " + quoted(*text));
        } else if (key == "utc" && value && header_.version >= 2) {
            auto clock = words.next();
            if (!isCalendarDate(*value) || !clock || clock->size() != 12 || words.next())
                fail("the start in UTC is a date and a time of day: YYYY-MM-DD HH:MM:SS.mmm");
            header_.utcStart = std::string(*value) + ' ' + std::string(*clock);
        } else if (key == "traced" && !value) {
            header_.traced = true;
        } else {
            fail("a line that belongs in no journal header: " + quoted(*text));
        }
    }
    // The two fields a journal cannot do without. This also catches a journal that stops within
    // its header before both were read.
    if (!haveProgram || !haveStart)
        fail(std::string("the header does not name ") + (haveProgram ? "the time of day at start" : "the program"));
}

// Calling it again while havePeeked_ is set gives the same line without reading on. The pointer is
// to line_, which the next parsed line overwrites; nullptr means no whole line is left.
const JournalLine* JournalReader::peek()
{
    if (havePeeked_)
        return &line_;
    if (pendingText_) {
        // Parsed before the reset, because parseLine works on views into this string. No line was
        // read since the header, so lineNumber_ is still this line's number in messages.
        parseLine(*pendingText_);
        pendingText_.reset();
    } else {
        std::optional<std::string_view> text = nextText();
        if (!text)
            return nullptr;
        parseLine(*text);
    }
    havePeeked_ = true;
    return &line_;
}

void JournalReader::parseLine(std::string_view text)
{
    // line_ is reused, so what an earlier line left must be cleared. question and exitStatus are
    // not: question has a meaning only when isEnd is false, exitStatus only when it is true.
    JournalLine& line = line_;
    line.number = lineNumber_;
    line.isEnd = false;
    line.value = 0;
    line.hash.reset();
    line.inputs.clear();
    line.closedStatus.reset();
    Words words(text);
    const std::string_view key = *words.next();
    if (key == endWord) {
        line.isEnd = true;
        auto status = numberOf<int>(words.next());
        auto hash = words.next();
        line.hash = hash ? hashOfText(*hash) : std::nullopt;
        if (!status || !line.hash || words.next())
            fail("an end line is \"end STATUS SCREENHASH\"");
        line.exitStatus = *status;
        return;
    }
    const std::optional<Question> question = questionOfWord(key);
    if (!question)
        fail("not a journal line: " + quoted(text));
    line.question = *question;

    std::optional<std::string_view> word = words.next();
    // Does not return, since fail throws; the code after a call may rely on the value being there.
    auto badValue = [&](const char* what) {
        fail(std::string(questionWord(*question)) + " takes " + what + ": " + quoted(text));
    };
    switch (*question) {
    case Question::Time:
    case Question::Refresh:
    case Question::Stick:
        // The number may be left out, and value then stays 0. A time is a step that may be
        // negative, and a stick count has to fit 32 bits although value holds 64.
        if (word && *word != closedWord) {
            auto value = numberOf<std::int64_t>(word);
            const bool fits =
                value && (*question == Question::Time    ? *value >= -longestClockStep && *value <= longestClockStep
                          : *question == Question::Refresh ? *value >= 0 && *value <= longestRefresh
                                                           : *value >= INT32_MIN && *value <= INT32_MAX);
            if (!fits)
                badValue(*question == Question::Time ? "the microseconds since the last reading" : "a count");
            line.value = *value;
            word = words.next();
        }
        break;
    case Question::Button:
        if (word && (*word == "down" || *word == "up")) {
            line.value = *word == "down";
            word = words.next();
        } else if (!word || *word != closedWord) {
            badValue("down or up");
        }
        break;
    case Question::Pump:
    case Question::Wait:
        // Inputs keep the order of the line, and "closed" ends them: "wait a break closed 0" gives
        // the key a, then Ctrl-Break, and leaves "closed" for the common check below.
        for (; word && *word != closedWord; word = words.next()) {
            if (*word == breakWord) {
                line.inputs.push_back({true, {}});
                continue;
            }
            auto keyText = keyOfToken(*word);
            if (!keyText)
                badValue("key texts and break");
            line.inputs.push_back({false, std::move(*keyText)});
        }
        break;
    case Question::Screen:
        if (word && *word != closedWord) {
            line.hash = hashOfText(*word);
            if (!line.hash)
                badValue("the screen's hash of sixteen hex digits");
            word = words.next();
        }
        break;
    case Question::Report:
    case Question::Tone:
        break;
    }
    // Shared by all questions: each case above stops at the first word it does not take, so
    // "closed" can follow an answer or stand in its place.
    if (word && *word == closedWord) {
        auto status = numberOf<int>(words.next());
        if (!status)
            badValue("closed and an exit status at its end");
        line.closedStatus = *status;
        word = words.next();
    }
    // Any word still left is an error, even the empty one that a trailing space makes.
    if (word)
        fail("more on the line than a " + std::string(questionWord(*question)) + " line holds: " + quoted(text));
}

}  // namespace machine::journal

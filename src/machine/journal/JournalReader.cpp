#include "machine/journal/JournalReader.h"

#include <charconv>
#include <cstdint>

#include "machine/ClockTime.h"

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

template <typename Number>
std::optional<Number> numberOf(std::optional<std::string_view> word)
{
    if (!word || word->empty())
        return std::nullopt;
    Number value{};
    const char* first = word->data();
    const char* last = first + word->size();
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last)
        return std::nullopt;
    return value;
}

}  // namespace

JournalReader::JournalReader(std::string text) : text_(std::move(text)) { readHeader(); }

int JournalReader::nextLineNumber() const
{
    if (havePeeked_)
        return line_.number;
    return pendingText_ ? lineNumber_ : lineNumber_ + 1;
}

bool JournalReader::endsInsideLine() const { return !text_.empty() && text_.back() != '\n'; }

void JournalReader::fail(const std::string& why) const { throw JournalMisfit(lineNumber_, why); }

std::optional<std::string_view> JournalReader::nextText()
{
    const std::size_t newline = text_.find('\n', position_);
    if (newline == std::string::npos)
        return std::nullopt;
    std::string_view line(text_.data() + position_, newline - position_);
    position_ = newline + 1;
    ++lineNumber_;
    if (line.size() > longestLine)
        fail("a line too long to be a journal's");
    for (char c : line)
        if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~')
            fail("a byte that no journal line holds (binary data?)");
    return line;
}

void JournalReader::readHeader()
{
    auto first = nextText();
    if (!first) {
        if (text_.empty())
            fail("the journal is empty");
        fail("not a journal: no whole line");
    }
    if (*first != magicLine) {
        if (first->starts_with("velloquintarix journal "))
            fail("a journal of another format (" + std::string(*first) + "); this program reads \"" +
                 std::string(magicLine) + "\"");
        fail("not a journal of this game: the first line is not \"" + std::string(magicLine) + "\"");
    }
    bool haveProgram = false, haveStart = false;
    for (;;) {
        auto text = nextText();
        if (!text)
            break;
        Words words(*text);
        const std::string_view key = *words.next();
        if (key == endWord || questionOfWord(key)) {
            pendingText_ = text;
            break;
        }
        auto value = words.next();
        if (key == "program" && value) {
            header_.program = std::string(*value);
            haveProgram = true;
        } else if (key == "date" && value) {
            header_.date = std::string(*value);
        } else if (key == "start" && value) {
            auto micros = numberOf<std::int64_t>(value);
            if (!micros || *micros < 0 || *micros >= microsPerDay)
                fail("the time of day at start is not a count of microseconds in a day");
            header_.timeOfDayAtStartMicros = *micros;
            haveStart = true;
        } else if (key == "data" && value) {
            JournalHeader::DataFile file{std::string(*value), std::nullopt};
            auto hash = words.next();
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
        } else if (key == "traced" && !value) {
            header_.traced = true;
        } else {
            fail("a line that belongs in no journal header: \"" + std::string(*text) + "\"");
        }
    }
    if (!haveProgram || !haveStart)
        fail(std::string("the header does not name ") + (haveProgram ? "the time of day at start" : "the program"));
}

const JournalLine* JournalReader::peek()
{
    if (havePeeked_)
        return &line_;
    std::optional<std::string_view> text = pendingText_ ? pendingText_ : nextText();
    pendingText_.reset();
    if (!text)
        return nullptr;
    parseLine(*text);
    havePeeked_ = true;
    return &line_;
}

void JournalReader::parseLine(std::string_view text)
{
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
        fail("not a journal line: \"" + std::string(text.substr(0, 40)) + "\"");
    line.question = *question;

    std::optional<std::string_view> word = words.next();
    auto badValue = [&](const char* what) {
        fail(std::string(questionWord(*question)) + " takes " + what + ": \"" + std::string(text.substr(0, 40)) +
             "\"");
    };
    switch (*question) {
    case Question::Time:
    case Question::Refresh:
    case Question::Stick:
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
    if (word && *word == closedWord) {
        auto status = numberOf<int>(words.next());
        if (!status)
            badValue("closed and an exit status at its end");
        line.closedStatus = *status;
        word = words.next();
    }
    if (word)
        fail("more on the line than a " + std::string(questionWord(*question)) + " line holds: \"" +
             std::string(text.substr(0, 40)) + "\"");
}

}  // namespace machine::journal

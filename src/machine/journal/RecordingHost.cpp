/*
 * Passes the Machine's calls on to the inner host and turns the answers into journal text. A
 * recorded call runs through ask, which notes a host that closes, and then through answer, which
 * either counts an answer the replay can repeat by itself or has writeLine put it into buffer_,
 * which flush hands to the stream. Clock, refresh, stick and button answers are compared with
 * last_, which changes only after the line is written, because neutralWords still needs the old
 * value. Calls that come while the inner host is running, with depth_ above zero, go straight
 * through unrecorded.
 */
#include "machine/journal/RecordingHost.h"

#include <charconv>
#include <ostream>
#include <type_traits>

#include "machine/ProgramEnd.h"

namespace machine::journal {

namespace {

// How often a presented frame's hash goes into the journal, for the replay to
// check that it still goes the same way; and how long lines may wait to be
// written when no wait comes.
constexpr std::int64_t checkIntervalMicros = 1000000;
constexpr std::int64_t flushIntervalMicros = 1000000;

void appendNumber(std::string& line, std::int64_t value)
{
    // An int64 takes at most 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, end);
}

}  // namespace

// Hands every key and Ctrl-Break on to the Machine's sink and notes it down.
class RecordingHost::InputTap final : public InputSink {
public:
    InputTap(InputSink& inner, std::string& words) : inner_(inner), words_(words) {}

    void keyTyped(std::string_view keyText) override
    {
        // The key buffer drops an empty key text, and no token stands for one.
        if (!keyText.empty()) {
            separate();
            appendKeyToken(words_, keyText);
        }
        inner_.keyTyped(keyText);
    }
    void ctrlBreak() override
    {
        // Noted before it is handed on, so that if the sink throws ProgramEnd, ask still finds the
        // word in inputWords_.
        separate();
        words_ += breakWord;
        inner_.ctrlBreak();
    }

private:
    void separate()
    {
        if (!words_.empty())
            words_ += ' ';
    }
    InputSink& inner_;
    std::string& words_;
};

RecordingHost::RecordingHost(Host& inner, std::ostream& out, JournalHeader header,
                             std::function<void()> whenWritingFails)
    : ForwardingHost(inner), out_(out), whenWritingFails_(std::move(whenWritingFails)),
      timeOfDayAtStart_(inner.timeOfDayAtStartMicros())
{
    header.version = journalVersion;
    header.check = currentFrameCheck;
    header.timeOfDayAtStartMicros = timeOfDayAtStart_;
    header.traced = wrapped().trace() != nullptr;
    buffer_ = headerText(header);
    // This write can already fail, so whenWritingFails may be called before the constructor
    // returns.
    flush();
}

RecordingHost::~RecordingHost() { flush(); }

bool RecordingHost::failed() const { return !out_.good(); }

void RecordingHost::flush()
{
    if (buffer_.empty())
        return;
    const bool wasGood = out_.good();
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    out_.flush();
    // Cleared even after a failed write: that text is lost, but the buffer does not keep growing.
    buffer_.clear();
    if (wasGood && !out_.good() && whenWritingFails_)
        whenWritingFails_();
}

void RecordingHost::finish(int exitStatus, std::uint64_t finalScreenHash)
{
    if (finished_)
        return;
    finished_ = true;
    // Neutral calls still counted are not written out: a replay that finds the end line next
    // repeats the last answers anyway.
    buffer_ += endWord;
    buffer_ += ' ';
    appendNumber(buffer_, exitStatus);
    buffer_ += ' ';
    appendHash(buffer_, finalScreenHash);
    buffer_ += '\n';
    flush();
}

// Writes what a counted call would have said, from last_. Time is written as a step, so an
// unchanged clock is 0.
void RecordingHost::neutralWords(Question question, std::string& line) const
{
    switch (question) {
    case Question::Time: line += " 0"; break;
    case Question::Refresh: line += ' ', appendNumber(line, last_.refresh); break;
    case Question::Stick: line += ' ', appendNumber(line, last_.stick); break;
    case Question::Button: line += last_.button ? " down" : " up"; break;
    default: break;  // a pump or wait with nothing, a frame not checked, a tone, the report
    }
}

// Writes the counted calls of this question first, then the line itself. With last_.stick at 50,
// two readings of 50 and one of 60 become three lines; with the last alone, the replay would give
// 60 to the first of the three calls.
void RecordingHost::writeLine(Question question, std::string_view words)
{
    const std::string_view word = questionWord(question);
    for (int& calls = neutralCalls_[static_cast<std::size_t>(question)]; calls > 0; --calls) {
        buffer_ += word;
        neutralWords(question, buffer_);
        buffer_ += '\n';
    }
    // The other questions' counts can go: until the replay takes this line, such a call finds
    // another question's line next and repeats its last answer.
    neutralCalls_.fill(0);
    buffer_ += word;
    if (!words.empty()) {
        buffer_ += ' ';
        buffer_ += words;
    }
    buffer_ += '\n';
}

void RecordingHost::answer(Question question, bool neutral, std::string_view words)
{
    if (neutral)
        ++neutralCalls_[static_cast<std::size_t>(question)];
    else
        writeLine(question, words);
}

template <typename Call>
auto RecordingHost::ask(Question question, Call call)
{
    ++depth_;
    try {
        if constexpr (std::is_void_v<decltype(call())>) {
            call();
            --depth_;
        } else {
            auto result = call();
            --depth_;
            return result;
        }
    } catch (const ProgramEnd& end) {
        --depth_;
        // For a pump or wait, the input handed over before the close; empty for the other calls,
        // as it is cleared after each pump and wait.
        std::string words = inputWords_;
        if (!words.empty())
            words += ' ';
        words += closedWord;
        words += ' ';
        appendNumber(words, end.exitStatus);
        writeLine(question, words);
        inputWords_.clear();
        flush();
        throw;
    }
}

std::int64_t RecordingHost::nowMicros()
{
    if (depth_ > 0)
        return wrapped().nowMicros();
    const std::int64_t now = ask(Question::Time, [this] { return wrapped().nowMicros(); });
    std::string words;
    // The line holds the step since the last reading: 1000 and then 1250 give 250. A clock set
    // back gives a negative step.
    appendNumber(words, now - last_.time);
    answer(Question::Time, now == last_.time, words);
    last_.time = now;
    // Measured from the last flush made here; the one before a wait does not move
    // lastFlushMicros_.
    if (now - lastFlushMicros_ >= flushIntervalMicros) {
        flush();
        lastFlushMicros_ = now;
    }
    return now;
}

std::int64_t RecordingHost::passBatchMicros()
{
    if (depth_ > 0)
        return wrapped().passBatchMicros();
    const std::int64_t refresh = ask(Question::Refresh, [this] { return wrapped().passBatchMicros(); });
    std::string words;
    appendNumber(words, refresh);
    answer(Question::Refresh, refresh == last_.refresh, words);
    last_.refresh = refresh;
    return refresh;
}

int RecordingHost::readJoystickX()
{
    if (depth_ > 0)
        return wrapped().readJoystickX();
    const int count = ask(Question::Stick, [this] { return wrapped().readJoystickX(); });
    std::string words;
    appendNumber(words, count);
    answer(Question::Stick, count == last_.stick, words);
    last_.stick = count;
    return count;
}

bool RecordingHost::joystickButtonDown()
{
    if (depth_ > 0)
        return wrapped().joystickButtonDown();
    const bool down = ask(Question::Button, [this] { return wrapped().joystickButtonDown(); });
    answer(Question::Button, down == last_.button, down ? "down" : "up");
    last_.button = down;
    return down;
}

void RecordingHost::waitUntil(std::int64_t deadlineMicros, InputSink& input)
{
    if (depth_ > 0)
        return wrapped().waitUntil(deadlineMicros, input);
    // The thread is going to sleep: the best moment to write.
    flush();
    InputTap tap(input, inputWords_);
    ask(Question::Wait, [&] { wrapped().waitUntil(deadlineMicros, tap); });
    answer(Question::Wait, inputWords_.empty(), inputWords_);
    inputWords_.clear();
}

void RecordingHost::pumpInput(InputSink& input)
{
    if (depth_ > 0)
        return wrapped().pumpInput(input);
    InputTap tap(input, inputWords_);
    ask(Question::Pump, [&] { wrapped().pumpInput(tap); });
    answer(Question::Pump, inputWords_.empty(), inputWords_);
    inputWords_.clear();
}

void RecordingHost::present(const Screen& screen, Colors colors)
{
    if (depth_ > 0)
        return wrapped().present(screen, colors);
    ask(Question::Screen, [&] { wrapped().present(screen, colors); });
    // Now and then a frame's hash, for the replay to check against.
    if (checked_ && last_.time - lastCheckMicros_ < checkIntervalMicros) {
        // Goes by the last recorded reading. With a check at 500000, a frame at 1400000 is only
        // counted and one at 1500000 gets its hash; the first frame gets one whatever the time.
        answer(Question::Screen, true);
        return;
    }
    std::string words;
    appendHash(words, frameCheck(screen, colors));
    answer(Question::Screen, false, words);
    checked_ = true;
    lastCheckMicros_ = last_.time;
}

void RecordingHost::startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    if (depth_ > 0)
        return wrapped().startTone(divider, startMicros, durationMicros);
    // Starting and stopping share one question without an answer, so a tone makes lines only when
    // the host closes during it: the tone calls counted since the last line go first, and the
    // replay ends at the same one.
    ask(Question::Tone, [&] { wrapped().startTone(divider, startMicros, durationMicros); });
    answer(Question::Tone, true);
}

void RecordingHost::stopTone()
{
    if (depth_ > 0)
        return wrapped().stopTone();
    ask(Question::Tone, [&] { wrapped().stopTone(); });
    answer(Question::Tone, true);
}

void RecordingHost::showFinalReport(const Screen& screen, Colors colors)
{
    if (depth_ > 0)
        return wrapped().showFinalReport(screen, colors);
    // The report may stay up long, and the player may kill the program there.
    flush();
    ask(Question::Report, [&] { wrapped().showFinalReport(screen, colors); });
    // Nothing to record beyond a close, which ask has then written already.
    answer(Question::Report, true);
}

}  // namespace machine::journal

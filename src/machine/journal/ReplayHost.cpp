/*
 * Answers the Machine from the journal instead of from real devices. A call asks take for a line:
 * if the next one belongs to its question, it is consumed and used, otherwise the call repeats the
 * answer in last_ or has no input to give. The recorded clock also paces the window: nowMicros
 * moves last_.time on, and keepPace waits there until windowOrigin_ plus that time. The watcher's
 * keys go to viewer_, apart from the recorded ones that deliver gives to the Machine. Once the
 * program has ended, finish compares its status and final screen with the end line.
 */
#include "machine/journal/ReplayHost.h"

#include <string>

#include "machine/PcKeyTexts.h"
#include "machine/ProgramEnd.h"
#include "machine/Trace.h"

namespace machine::journal {

namespace {

// When the recording host traced, the Machine read its clock for the trace
// too; a trace that keeps nothing makes it ask the same questions again.
class SilentTrace final : public Trace {
public:
    void passEnd(std::int64_t) override {}
    void pause(int, std::int64_t, std::int64_t) override {}
    void scoreDelay(std::int64_t, std::int64_t) override {}
    void tone(int, std::int64_t, std::int64_t) override {}
    void picture(std::string_view, std::uint64_t, std::int64_t) override {}
    void key(std::string_view, std::int64_t) override {}
    void present(std::uint64_t, std::uint32_t, std::int64_t, std::int64_t) override {}
};

// Some 36,500 years in microseconds, an eighth of the type's range, which leaves room for adding
// the window's origin.
constexpr std::int64_t clockLimit = std::int64_t{1} << 60;

// The window's title says that it shows a replay, not a game to play.
constexpr std::string_view replayTitleWords = "REPLAY";
constexpr std::string_view pausedReplayTitleWords = "REPLAY - PAUSED";

std::string_view noun(Question question)
{
    switch (question) {
    case Question::Time: return "clock reading";
    case Question::Refresh: return "refresh period";
    case Question::Stick: return "stick count";
    case Question::Button: return "button state";
    case Question::Pump:
    case Question::Wait: return "input";
    case Question::Screen: return "frame";
    case Question::Report: return "final report";
    case Question::Tone: return "tone";
    }
    return "answer";
}

// An end line has no question of its own, so isEnd is looked at first.
std::string describe(const JournalLine& line)
{
    return line.isEnd ? std::string("end of the program") : std::string(noun(line.question));
}

}  // namespace

// The keys of whoever watches a replay in the window.
class ReplayHost::Viewer final : public InputSink {
public:
    // Only sets a flag; keepPace and pauseForViewer act on it once the window's wait or pump
    // returns.
    void keyTyped(std::string_view keyText) override
    {
        if (keyText == machine::keyText::escape || keyText == machine::keyText::ctrlC)
            stop = true;
        else
            pause = true;
    }
    void ctrlBreak() override { stop = true; }

    bool stop = false;
    bool pause = false;
};

ReplayHost::ReplayHost(JournalReader& journal, Host* window)
    : journal_(journal), window_(window), viewer_(std::make_unique<Viewer>())
{
    check_ = journal_.header().check;
    if (journal_.header().traced)
        trace_ = std::make_unique<SilentTrace>();
    if (window_) {
        // Recorded time 0 falls on this moment; pauses and shortened steps shift it later.
        windowOrigin_ = window_->nowMicros();
        window_->setTitleWords(replayTitleWords);
    }
}

ReplayHost::~ReplayHost()
{
    if (window_)
        window_->setTitleWords({});
}

// Matches a call with the journal's next line. A line of another question stays where it is: if a
// clock reading comes next, a stick question gets nullptr and repeats the old count, which is how
// the calls the recorder left out are answered.
const JournalLine* ReplayHost::take(Question question)
{
    const JournalLine* line = journal_.peek();
    if (!line)
        throw ReplayStopped{ReplayStopped::Why::JournalEnds, journal_.nextLineNumber()};
    if (!line->isEnd && line->question == question) {
        // Only drops the reader's flag, so the line stays readable until the next peek.
        journal_.consume();
        stray_ = 0;
        if (line->closedStatus)
            throw ProgramEnd{*line->closedStatus};
        return line;
    }
    // A line taken sets the count back to 0, so only an unbroken run gets here; its 1000001st
    // question throws. Without this, a game gone astray could ask forever.
    if (++stray_ > strayLimit)
        throw JournalMisfit(line->number, "the game went another way (an edited line before this one?): it never "
                                          "came to the " + describe(*line) + " of this line, but asked for " +
                                              std::string(noun(question)) + " again and again");
    return nullptr;
}

// Does nothing without a window, so the calls passed in may use window_ unchecked. A ProgramEnd
// from the window is turned into ReplayStopped, as it would otherwise look like the recorded
// program's own end.
template <typename Call>
void ReplayHost::onWindow(Call call)
{
    if (!window_)
        return;
    try {
        call();
    } catch (const ProgramEnd&) {
        throw ReplayStopped{ReplayStopped::Why::ViewerStopped, journal_.nextLineNumber()};
    }
}

void ReplayHost::pauseForViewer()
{
    // Set by the key that began the pause; cleared so that the loop waits for another.
    viewer_->pause = false;
    window_->setTitleWords(pausedReplayTitleWords);
    const std::int64_t start = window_->nowMicros();
    while (!viewer_->pause && !viewer_->stop)
        window_->waitUntil(window_->nowMicros() + 1000000, *viewer_);
    viewer_->pause = false;
    // A pause of 4 seconds moves the origin on by 4000000, so the replay continues where it stood
    // instead of hurrying to catch up.
    windowOrigin_ += window_->nowMicros() - start;
    window_->setTitleWords(replayTitleWords);
}

// The target is absolute, so lateness at one reading does not add to the next. With the origin at
// 5000000 and the recorded clock at 200000, it waits until 5200000.
void ReplayHost::keepPace()
{
    onWindow([this] {
        const std::int64_t target = windowOrigin_ + last_.time;
        if (window_->nowMicros() < target) {
            while (window_->nowMicros() < target && !viewer_->stop && !viewer_->pause)
                window_->waitUntil(target, *viewer_);
        } else {
            // Already late: there is no wait, but the watcher's keys must still be fetched, or a
            // lagging replay could not be paused or stopped.
            window_->pumpInput(*viewer_);
        }
        if (viewer_->pause)
            pauseForViewer();
    });
    if (viewer_->stop)
        throw ReplayStopped{ReplayStopped::Why::ViewerStopped, journal_.nextLineNumber()};
}

std::int64_t ReplayHost::nowMicros()
{
    // Asked by the sink while deliver runs. The recorder wrote no line for such a question, so
    // taking one would put the rest out of step.
    if (depth_ > 0)
        return last_.time;
    if (const JournalLine* line = take(Question::Time)) {
        // Each step is bounded; so many of them that the clock leaves the
        // range of times a session can have are not a journal's.
        if (__builtin_add_overflow(last_.time, line->value, &last_.time) || last_.time > clockLimit ||
            last_.time < -clockLimit)
            throw JournalMisfit(line->number, "the clock runs out of the range of a session's times");
        if (window_) {
            // A recorded step of 10 seconds moves the origin back by 7000000, so the target lies 3
            // seconds after the previous one, while the Machine still sees the full step.
            if (line->value > longestWindowStepMicros)
                windowOrigin_ -= line->value - longestWindowStepMicros;
            keepPace();
        }
    }
    return last_.time;
}

std::int64_t ReplayHost::passBatchMicros()
{
    if (depth_ == 0)
        if (const JournalLine* line = take(Question::Refresh))
            last_.refresh = line->value;
    return last_.refresh;
}

int ReplayHost::readJoystickX()
{
    if (depth_ == 0)
        if (const JournalLine* line = take(Question::Stick))
            last_.stick = static_cast<int>(line->value);
    return last_.stick;
}

bool ReplayHost::joystickButtonDown()
{
    if (depth_ == 0)
        if (const JournalLine* line = take(Question::Button))
            last_.button = line->value != 0;
    return last_.button;
}

void ReplayHost::deliver(const JournalLine& line, InputSink& input)
{
    // Also keeps the sink's questions from peeking at the next line while this line's inputs are
    // being walked.
    ++depth_;
    for (const JournalInput& in : line.inputs) {
        if (in.ctrlBreak)
            input.ctrlBreak();
        else
            input.keyTyped(in.keyText);
    }
    --depth_;
}

// The deadline plays no part: the time that passed shows in the clock lines, and keepPace does the
// waiting.
void ReplayHost::waitUntil(std::int64_t, InputSink& input)
{
    if (depth_ > 0)
        return;
    if (const JournalLine* line = take(Question::Wait))
        deliver(*line, input);
}

void ReplayHost::pumpInput(InputSink& input)
{
    if (depth_ > 0)
        return;
    if (const JournalLine* line = take(Question::Pump))
        deliver(*line, input);
}

void ReplayHost::present(const Screen& screen, Colors colors)
{
    if (depth_ > 0)
        return;
    const JournalLine* line = take(Question::Screen);
    // A journal that does not name its check (the first form) was recorded
    // with one of those known: the first frame checked tells which.
    if (line && line->hash && !check_)
        for (FrameCheck check : frameChecks)
            if (*line->hash == frameCheck(screen, colors, check))
                check_ = check;
    // If no known check matched, check_ is still empty and the frame counts as different. A frame
    // without a line or a hash passes unchecked.
    if (line && line->hash && (!check_ || *line->hash != frameCheck(screen, colors, *check_)))
        throw JournalMisfit(line->number, "the screen differs from the one recorded here: the game went another "
                                          "way (other data, another version, or a line before this one edited)");
    onWindow([&] { window_->present(screen, colors); });
}

void ReplayHost::startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    // The line has no value to use, but taking it keeps the journal in step and ends the program
    // if the host closed here.
    if (depth_ == 0)
        take(Question::Tone);
    // The start is in recorded time: 300000 with the origin at 5000000 becomes 5300000 on the
    // window.
    onWindow([&] { window_->startTone(divider, windowOrigin_ + startMicros, durationMicros); });
}

void ReplayHost::stopTone()
{
    if (depth_ == 0)
        take(Question::Tone);
    onWindow([&] { window_->stopTone(); });
}

void ReplayHost::showFinalReport(const Screen& screen, Colors colors)
{
    if (depth_ == 0)
        take(Question::Report);
    onWindow([&] { window_->showFinalReport(screen, colors); });
}

void ReplayHost::showLastFrame()
{
    if (window_)
        window_->showLastFrame();
}

// Peeks instead of calling take, since an end line answers no question. False means only that
// there was no end line to compare with; a difference throws.
bool ReplayHost::finish(int exitStatus, std::uint64_t finalScreenHash)
{
    const JournalLine* line = journal_.peek();
    if (!line)
        return false;
    if (!line->isEnd)
        throw JournalMisfit(line->number, "the program ended with status " + std::to_string(exitStatus) +
                                              " where the journal goes on with a " + describe(*line));
    if (line->exitStatus != exitStatus)
        throw JournalMisfit(line->number, "the program ended with status " + std::to_string(exitStatus) +
                                              ", the recorded one with " + std::to_string(line->exitStatus));
    // The hash is optional, and an end line without one is unequal to any number, so it fails here
    // too.
    if (line->hash != finalScreenHash)
        throw JournalMisfit(line->number, "the final screen differs from the recorded one");
    journal_.consume();
    if (const JournalLine* after = journal_.peek())
        throw JournalMisfit(after->number, "a line after the end of the program");
    return true;
}

}  // namespace machine::journal

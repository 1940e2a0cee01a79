/*
 * Checks that a run recorded through RecordingHost can be played again by ReplayHost with the same
 * answers at the same points. DiceHost plays the real host, askInTurn plays the game, and record
 * joins the two and returns the journal's text. Both sets of dice have fixed seeds, so the
 * questions of the replay match those of the recording. Further tests feed short journals written
 * by hand to see where a replay stops, refuses to go on, or drives a window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "machine/ProgramEnd.h"
#include "machine/Trace.h"
#include "machine/headless/HeadlessHost.h"
#include "machine/journal/RecordingHost.h"
#include "machine/journal/ReplayHost.h"

namespace {

using namespace machine;
using namespace machine::journal;

// A host whose answers are dice that often give the same again, as a real
// host's do: a clock that stands still or moves, a stick that rests, keys now
// and then. It can end the program at a given call, as a closed window does.
class DiceHost final : public Host {
public:
    // The count of calls starts at 0, so the default of -1 matches none of them and the host keeps
    // running.
    explicit DiceHost(int closeAtCall = -1) : closeAt_(closeAtCall) {}

    std::int64_t nowMicros() override
    {
        call();
        // Steps are 0 to 19999 microseconds, so the clock never runs backwards, and in about half
        // the calls it stands still.
        if (roll(2) == 0)
            now_ += roll(20000);
        return now_;
    }
    // Does not go through call(), so reading it does not shift the call at which the host closes.
    std::int64_t timeOfDayAtStartMicros() override { return 12345678; }
    void present(const Screen&, Colors) override { call(); }
    std::int64_t passBatchMicros() override
    {
        call();
        if (roll(50) == 0)
            refresh_ = roll(2) == 0 ? 16667 : 6944;
        return refresh_;
    }
    void waitUntil(std::int64_t, InputSink& input) override { deliver(input); }
    void pumpInput(InputSink& input) override { deliver(input); }
    int readJoystickX() override
    {
        call();
        // The stick moves in about one call of five, and a third of those moves make it silent.
        if (roll(5) == 0)
            stick_ = roll(3) == 0 ? joystickSilent : static_cast<int>(roll(400));
        return stick_;
    }
    bool joystickButtonDown() override
    {
        call();
        if (roll(10) == 0)
            button_ = !button_;
        return button_;
    }
    void startTone(int, std::int64_t, std::int64_t) override { call(); }
    void stopTone() override { call(); }
    void showFinalReport(const Screen&, Colors) override { call(); }

private:
    // Every roll draws from the same generator, so the answers depend on the order in which the
    // host is asked.
    std::int64_t roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(dice_); }
    void call()
    {
        // The count is compared before it goes up, so a closeAt of 5000 lets 5000 calls through
        // and throws in the next one, before that call has an answer.
        if (calls_++ == closeAt_)
            throw ProgramEnd{0};
    }
    void deliver(InputSink& input)
    {
        call();
        // The list has \x03 as a typed key beside the separate ctrlBreak() call, because the
        // journal must keep the two apart. The space, the backslash and the return need escapes
        // there.
        static const char* const keys[] = {"a", " ", "\\", "\r", "\x03"};
        // About one call in eight brings input, and then one to three keys or breaks in a row; the
        // rest deliver nothing.
        for (std::int64_t n = roll(8) == 0 ? 1 + roll(3) : 0; n > 0; --n) {
            if (roll(6) == 0)
                input.ctrlBreak();
            else if (roll(5) == 0)
                input.keyTyped(std::string("\0H", 2));
            else
                input.keyTyped(keys[roll(5)]);
        }
    }

    std::mt19937 dice_{7};
    int closeAt_;
    int calls_ = 0;
    std::int64_t now_ = 0;
    std::int64_t refresh_ = 16667;
    int stick_ = joystickSilent;
    bool button_ = false;
};

// Notes every key and Ctrl-Break.
struct KeyLog final : InputSink {
    explicit KeyLog(std::vector<std::string>& log) : log(log) {}
    void keyTyped(std::string_view keyText) override { log.push_back("key " + std::string(keyText)); }
    void ctrlBreak() override { log.push_back("break"); }
    // Refers to the caller's list, so keys land among the other answers in the order they came.
    // The list must outlive this object.
    std::vector<std::string>& log;
};

// Asks the host what a Machine asks, in an order of its own dice, and notes
// every answer; stops where the host ends the program.
std::vector<std::string> askInTurn(Host& host, int calls)
{
    std::vector<std::string> log;
    KeyLog keys(log);
    // Made anew in each call with the same seed, and kept apart from the host's dice, so a
    // recording and its replay are asked the same questions in the same order.
    std::mt19937 order(3);
    Screen screen;
    try {
        for (int i = 0; i < calls; ++i) {
            // The frame changes with the step, so a replay that got out of turn would present a
            // picture with a different hash.
            screen.pixels[0] = static_cast<std::uint8_t>(i % 4);
            switch (std::uniform_int_distribution<int>(0, 9)(order)) {
            case 0:
            // Time gets two of the ten numbers and so is asked about twice as often as each other
            // question.
            case 1: log.push_back("time " + std::to_string(host.nowMicros())); break;
            case 2: log.push_back("refresh " + std::to_string(host.passBatchMicros())); break;
            case 3: log.push_back("stick " + std::to_string(host.readJoystickX())); break;
            case 4: log.push_back(host.joystickButtonDown() ? "down" : "up"); break;
            case 5: host.waitUntil(0, keys); break;
            case 6: host.pumpInput(keys); break;
            case 7: host.present(screen, Colors{}); break;
            case 8: host.startTone(1000, 0, 1); break;
            default: host.stopTone(); break;
            }
        }
    } catch (const ProgramEnd& end) {
        // The end goes into the log too, so a replay must stop at the same point with the same
        // status.
        log.push_back("ended " + std::to_string(end.exitStatus));
    }
    return log;
}

std::string record(DiceHost& dice, int calls, std::vector<std::string>& answers)
{
    std::ostringstream out;
    JournalHeader header;
    header.program = "1";
    RecordingHost recorder(dice, out, header);
    answers = askInTurn(recorder, calls);
    // Must come before the text is taken. The replay's finish is later given the same status and
    // hash.
    recorder.finish(0, 0);
    return out.str();
}

TEST(JournalHost, ReplayGivesEveryAnswerAgainInItsTurn)
{
    // One run goes through to its last question, the other is closed by the host on the way.
    for (int closeAt : {-1, 5000}) {
        DiceHost dice(closeAt);
        std::vector<std::string> recorded;
        const std::string journal = record(dice, 20000, recorded);
        // Makes sure that the comparison below is not between two nearly empty logs.
        ASSERT_GT(recorded.size(), 1000u);

        JournalReader reader(journal);
        EXPECT_EQ(reader.header().timeOfDayAtStartMicros, 12345678);
        ReplayHost replay(reader);
        EXPECT_EQ(askInTurn(replay, 20000), recorded) << "closed at call " << closeAt;
        EXPECT_TRUE(replay.finish(0, 0));
    }
}

TEST(JournalHost, SameAnswersInARowTakeNoLines)
{
    DiceHost dice;
    std::vector<std::string> recorded;
    const std::string journal = record(dice, 20000, recorded);
    const auto lines = std::count(journal.begin(), journal.end(), '\n');
    // The limit is 12000 lines for 20000 calls, with the header counted in.
    EXPECT_LT(lines, 20000 * 6 / 10) << "about half the answers are the same as the last";
}

TEST(JournalHost, ACutJournalStopsTheReplayWhereItEnds)
{
    DiceHost dice;
    std::vector<std::string> recorded;
    std::string journal = record(dice, 20000, recorded);
    // Keeps the newline found past the middle and two characters of the line after it. Journal
    // lines are longer than that, so the cut falls inside one.
    journal.resize(journal.find('\n', journal.size() / 2) + 3);  // inside a line
    JournalReader reader(journal);
    ReplayHost replay(reader);
    try {
        askInTurn(replay, 20000);
        FAIL() << "the replay went on past the end of the journal";
    } catch (const ReplayStopped& stopped) {
        EXPECT_EQ(stopped.why, ReplayStopped::Why::JournalEnds);
        EXPECT_EQ(stopped.line, reader.nextLineNumber());
        EXPECT_TRUE(reader.endsInsideLine());
    }
}

TEST(JournalHost, AFrameUnlikeTheRecordedOneDoesNotFit)
{
    JournalReader reader(std::string(magicLine) + "\nprogram 1\nstart 0\nscreen 0123456789abcdef\n");
    ReplayHost replay(reader);
    try {
        replay.present(Screen{}, Colors{});
        FAIL() << "a frame with another hash passed";
    } catch (const JournalMisfit& misfit) {
        EXPECT_EQ(misfit.line(), 4);
    }
}

TEST(JournalHost, AGameThatNeverAsksForTheNextLineDoesNotFit)
{
    JournalReader reader(std::string(magicLine) + "\nprogram 1\nstart 0\nstick 200\n");
    ReplayHost replay(reader);
    // Repeated answers take no lines, so a replay may give the same time again while a stick line
    // waits. It must give up at some point: the loop has no other way out than the exception.
    EXPECT_THROW(
        for (;;) replay.nowMicros(), JournalMisfit);
}

// A host that traced makes the Machine read its clock more often; the replay
// hands out a trace too, so that it asks the same.
TEST(JournalHost, ATracedRecordingReplaysWithATrace)
{
    JournalReader traced(std::string(magicLine) + "\nprogram 1\nstart 0\ntraced\n");
    EXPECT_NE(ReplayHost(traced).trace(), nullptr);
    JournalReader plain(std::string(magicLine) + "\nprogram 1\nstart 0\n");
    EXPECT_EQ(ReplayHost(plain).trace(), nullptr);
}

}  // namespace

namespace {

// A recorded hour in which the clock jumped (a laptop that slept) is shown
// in the window with that jump cut to a few seconds; the game's clock keeps it.
TEST(JournalHost, AReplayInTheWindowWaitsOutNoLongStep)
{
    const std::int64_t hour = 3600LL * 1000000;
    // The numbers on time lines are steps from the time before, so the clock should read 1000,
    // then an hour more, then two seconds more.
    JournalReader reader(std::string(magicLine) + "\nprogram 1\nstart 0\ntime 1000\ntime " + std::to_string(hour) +
                         "\ntime 2000000\n");
    machine::headless::HeadlessHost window;
    ReplayHost replay(reader, &window);
    EXPECT_EQ(replay.nowMicros(), 1000);
    EXPECT_EQ(window.nowMicros(), 1000);
    EXPECT_EQ(replay.nowMicros(), 1000 + hour);
    // The window's clock falls behind the game's by the part that was cut, and the later steps do
    // not make up for it.
    EXPECT_EQ(window.nowMicros(), 1000 + ReplayHost::longestWindowStepMicros);
    EXPECT_EQ(replay.nowMicros(), 2001000 + hour);
    EXPECT_EQ(window.nowMicros(), 2001000 + ReplayHost::longestWindowStepMicros) << "a short step keeps its length";
}

// The window's title tells a replay from a game, and a paused one.
TEST(JournalHost, AReplayInTheWindowSaysSoInItsTitle)
{
    JournalReader reader(std::string(magicLine) + "\nprogram 1\nstart 0\ntime 1000000\n");
    machine::headless::HeadlessHost window;
    window.typeKey("a", 300000);  // pauses
    window.typeKey("b", 600000);  // goes on
    {
        // The replay is destroyed before the titles are compared, and the empty title at the end
        // of the list comes from that. The window is declared outside the block because it must
        // outlive the replay.
        ReplayHost replay(reader, &window);
        // The wait for this time runs past both keys, and the 300000 microseconds spent paused do
        // not show in the game's clock.
        EXPECT_EQ(replay.nowMicros(), 1000000);
    }
    EXPECT_EQ(window.titleWords(), (std::vector<std::string>{"REPLAY", "REPLAY - PAUSED", "REPLAY", ""}));
}

}  // namespace

/*
 * Checks what the machine and its host report to a Trace, and how TraceFile writes such events
 * down. The Traced fixture plugs a recording trace into a headless host, so whole event lists can
 * be compared as text with times from the simulated clock. The TraceFile tests call the event
 * methods directly and then read the file back, which needs the trace closed first. The band test
 * checks the mask of changed text rows by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/Machine.h"
#include "machine/Pacing.h"
#include "machine/Trace.h"
#include "machine/TraceFile.h"
#include "machine/headless/HeadlessHost.h"
#include "support/TestSupport.h"

namespace {

using machine::headless::HeadlessHost;
namespace pacing = machine::pacing;

// Every event as one line of text, as the benchmarks would read it.
class RecordingTrace final : public machine::Trace {
public:
    std::vector<std::string> events;

    void passEnd(std::int64_t micros) override { add("pass", micros); }
    // The count goes last in the line although it is the first argument, so start and end stand
    // right after the event's name. The tone's divider is moved in the same way.
    void pause(int count, std::int64_t start, std::int64_t end) override { add("pause", start, end, count); }
    void scoreDelay(std::int64_t start, std::int64_t end) override { add("delay", start, end); }
    void tone(int divider, std::int64_t start, std::int64_t length) override { add("tone", start, length, divider); }
    void picture(std::string_view name, std::uint64_t, std::int64_t micros) override
    {
        add("picture " + std::string(name), micros);
    }
    void key(std::string_view keyText, std::int64_t micros) override { add("key " + std::string(keyText), micros); }
    // Frames leave no line, so the expected lists need not name the presents that happen along the
    // way.
    void present(std::uint64_t, std::uint32_t, std::int64_t, std::int64_t) override {}

private:
    template <typename... Values>
    void add(const std::string& what, Values... values)
    {
        std::ostringstream line;
        line << what;
        ((line << ' ' << values), ...);
        events.push_back(line.str());
    }
};

// The trace is the first member and so outlives the host, which is given a pointer to it.
struct Traced : testing::Test {
    RecordingTrace trace;
    HeadlessHost host;
    std::unique_ptr<machine::Machine> machine;

    Traced()
    {
        host.setTrace(&trace);
        // Built in the constructor's body and not as a plain member, so that the host already has
        // its trace when the Machine starts.
        machine = std::make_unique<machine::Machine>(host, VQ_TEST_DATA_DIR);
    }
};

TEST_F(Traced, RecordsWaitsTonesPicturesAndKeysAtTheirTimes)
{
    machine->endPass();
    machine->pause(500);
    machine->playTone(938, 1);
    machine->endPass();
    // The key is set for a time still to come, 8000 microseconds into the score delay that begins
    // at 62000.
    host.typeKey("7", 70000);
    machine->scoreDelay();
    EXPECT_EQ(machine->pollKey(), "7");
    machine->loadPicture("QUELB3.SCR");

    const std::int64_t tone = pacing::toneUnitsMicros(32);
    const int divider = static_cast<int>(pacing::timerHz / 938);
    // Lines stand in the order the events were reported. The delay is noted when it is over, so
    // the key at 70000 comes before it. The tone sounds in the background, so the second pass ends
    // at 62000, just 6000 after the tone began.
    const std::vector<std::string> expected{
        "pass 6000",
        "pause 6000 56000 500",
        "tone 56000 " + std::to_string(tone) + " " + std::to_string(divider),
        "pass 62000",
        // The key wakes the delay but does not end it.
        "key 7 70000",
        "delay 62000 3062000",
        "picture QUELB3.SCR 3062000",
    };
    EXPECT_EQ(trace.events, expected);
}

TEST_F(Traced, KeysStillReachTheGameInOrder)
{
    host.typeKey("a", 1000);
    host.typeKey(std::string("\0M", 2), 2000);
    host.pressCtrlBreak(3000);
    // Lasts 10000 microseconds, long enough for the three inputs at 1000, 2000 and 3000 to arrive.
    machine->pause(100);
    // The break was pressed last but is handed out first, ahead of the two keys already waiting.
    EXPECT_EQ(machine->pollKey(), "\x03") << "Ctrl-Break goes past the trace to the buffer";
    EXPECT_EQ(machine->pollKey(), "a");
    EXPECT_EQ(machine->pollKey(), std::string("\0M", 2));
    EXPECT_EQ(trace.events.size(), 3u) << "two keys and the pause";
}

TEST(TraceBands, MarkTheTextRowsThatChanged)
{
    struct Case {
        std::uint32_t expected;
        int x;
        int y;
    };
    // The bit is the pixel's y divided by 8: row 7 is still band 0, row 8 starts band 1, 131 / 8
    // gives 16, and the bottom row 199 gives 24. The column plays no part.
    for (Case c : {Case{1u << 0, 0, 0}, Case{1u << 0, 319, 7}, Case{1u << 1, 5, 8}, Case{1u << 16, 160, 131},
                   Case{1u << 24, 319, 199}}) {
        machine::Screen before{}, after{};
        after.at(c.x, c.y) = 2;
        EXPECT_EQ(machine::changedBands(before, after), c.expected) << c.x << "," << c.y;
    }
    machine::Screen same{};
    EXPECT_EQ(machine::changedBands(same, same), 0u);
}

TEST(TraceFile, WritesOneLineAnEventAfterTheClock)
{
    const auto file = testsupport::makeTempFolder() / "trace.txt";
    {
        // The inner block destroys the trace before the file is read, so that everything written
        // has reached it.
        auto trace = machine::TraceFile::open(file, 42);
        ASSERT_NE(trace, nullptr);
        trace->passEnd(6000);
        trace->pause(500, 6000, 56000);
        trace->scoreDelay(1, 3000001);
        trace->tone(1272, 100, 54925);
        trace->picture("QUELB3.SCR", 0xABCDEFu, 7);
        trace->key(std::string("\0M", 2), 8);
        trace->present(0x1234u, 0x30000u, 9, 10);
    }
    std::ifstream in(file);
    std::string clock;
    std::int64_t monotonic = 0, host = 0;
    in >> clock >> monotonic >> host;
    EXPECT_EQ(clock, "clock");
    EXPECT_GT(monotonic, 0);
    EXPECT_EQ(host, 42);
    std::vector<std::string> lines;
    // Reading with >> stops before the newline of the clock line, so the first getline returns an
    // empty rest, which is skipped.
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    // The file has its own order of fields: times come first, the pause's count and the tone's
    // divider last. Hashes are padded to sixteen hex digits and the band mask to eight. A key is
    // written as two hex digits a byte, so a zero byte and M become 004d.
    const std::vector<std::string> expected{
        "pass 6000",
        "pause 6000 56000 500",
        "delay 1 3000001",
        "tone 100 54925 1272",
        "picture 7 0000000000abcdef QUELB3.SCR",
        "key 8 004d",
        "present 9 10 0000000000001234 00030000",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TraceFile, IsNotMadeWhereNoFileCanBeWritten)
{
    const auto folder = testsupport::makeTempFolder();
    // The first path lies in a folder that does not exist, the second is a folder itself; both
    // give nullptr and not an exception.
    EXPECT_EQ(machine::TraceFile::open(folder / "missing" / "trace.txt", 0), nullptr);
    EXPECT_EQ(machine::TraceFile::open(folder, 0), nullptr);
}

TEST(TraceFile, ATraceThatCouldNotBeWrittenSaysSoWhenClosed)
{
    ::testing::internal::CaptureStderr();
    {
        // On Linux this device can be opened, but writes to it fail for want of space, so the loss
        // shows up after open has succeeded.
        auto trace = machine::TraceFile::open("/dev/full", 0);
        ASSERT_NE(trace, nullptr);
        trace->passEnd(6000);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "velloquintarix: the trace /dev/full could not be written to its end\n");
}

}  // namespace

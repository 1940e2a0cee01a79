/*
 * Tests WindowHost's waiting, drawing, pausing and final report without a real window or real
 * sleep. FakeWindow fills in the parts that depend on the system and keeps two clocks: real, which
 * tests set and sleeps move on, and the game's time, which FrozenTime derives from it and holds
 * still during a pause. A test scripts events with at or keyAt, in order of time, then calls
 * waitUntil or showFinalReport. The base class gets the events through collect, sleepFor and
 * awaitEvents, sends keys to a Sink and calls back drawFrame, freeze and thaw, which leave records
 * to compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/ProgramEnd.h"
#include "machine/window/FrozenTime.h"
#include "machine/window/WindowHost.h"

namespace {

using machine::Colors;
using machine::Screen;
using machine::window::KeyPress;
using machine::window::PhysicalKey;
using machine::window::PixelRect;
using machine::window::WindowEvent;
using Kind = machine::window::WindowEvent::Kind;

constexpr std::int64_t frameMicros = 20000;

// A window system in virtual time: events come at the real times they are
// given, sleeps move the clock on to the next one, drawings are counted.
class FakeWindow final : public machine::window::WindowHost {
public:
    FakeWindow() : WindowHost(frameMicros) {}

    struct Timed {
        std::int64_t realMicros;
        WindowEvent event;
    };
    // Append in order of time: only the front of the script is looked at, so an earlier event put
    // in later would be held up by those before it.
    void at(std::int64_t realMicros, WindowEvent event) { script_.push_back({realMicros, std::move(event)}); }
    void keyAt(std::int64_t realMicros, PhysicalKey key, std::string text = {}, bool ctrl = false)
    {
        WindowEvent event;
        event.kind = Kind::KeyDown;
        event.press.key = key;
        event.press.modifiers.ctrl = ctrl;
        event.text = std::move(text);
        at(realMicros, event);
    }

    // Deadlines given to waitUntil are in this game time, so a pause of 1 ms makes such a wait end
    // 1 ms later in real time.
    std::int64_t nowMicros() override { return time_.gameMicros(real); }
    std::int64_t timeOfDayAtStartMicros() override { return 0; }
    int readJoystickX() override { return machine::joystickSilent; }
    bool joystickButtonDown() override { return false; }
    void startTone(int, std::int64_t, std::int64_t) override {}
    void stopTone() override {}

    std::int64_t real = 0;
    std::vector<std::optional<PixelRect>> drawn;
    std::vector<std::int64_t> drawnAtReal;
    std::vector<bool> pausedWhenDrawn;
    int freezes = 0, thaws = 0, fullscreenToggles = 0;
    bool tapDuringPause = false;
    bool reportWaits = true;
    std::vector<std::string> explained;

private:
    void drawFrame(const Screen&, Colors, std::optional<PixelRect> changed) override
    {
        drawn.push_back(changed);
        drawnAtReal.push_back(real);
        pausedWhenDrawn.push_back(paused());
    }
    void takeDue(std::deque<WindowEvent>& events)
    {
        while (!script_.empty() && script_.front().realMicros <= real) {
            WindowEvent event = script_.front().event;
            // The stamp is the game's time at which the event is collected, not the real time in
            // the script.
            event.atMicros = nowMicros();
            events.push_back(std::move(event));
            script_.pop_front();
        }
    }
    void collect(std::deque<WindowEvent>& events, bool) override { takeDue(events); }
    // Moves real to the end of the sleep or to an earlier event. With real at 0 and an event at
    // 300000, a sleep of 1000000 stops at 300000 and returns true; an event exactly at the end
    // does not count as waking.
    bool sleepFor(std::int64_t micros) override
    {
        const std::int64_t until = real + micros;
        const bool woken = !script_.empty() && script_.front().realMicros < until;
        real = woken ? script_.front().realMicros : until;
        return woken;
    }
    // Returns false on an empty script instead of blocking, since nothing could come any more.
    bool awaitEvents(std::deque<WindowEvent>& events) override
    {
        if (script_.empty())
            return false;
        // An event whose time has passed must not turn the clock back.
        real = std::max(real, script_.front().realMicros);
        takeDue(events);
        return true;
    }
    void freeze(machine::window::PauseCause) override
    {
        ++freezes;
        time_.freeze(real);
    }
    void thaw() override
    {
        ++thaws;
        time_.thaw(real);
    }
    bool toggleFullscreen() override
    {
        ++fullscreenToggles;
        return true;
    }
    bool takePausePress() override { return std::exchange(tapDuringPause, false); }
    bool reportWaitsForKey() override { return reportWaits; }
    void showEndExplanation(std::string_view text) override { explained.emplace_back(text); }

    std::deque<Timed> script_;
    machine::window::FrozenTime time_;
};

class Sink final : public machine::InputSink {
public:
    void keyTyped(std::string_view keyText) override { keys.emplace_back(keyText); }
    void ctrlBreak() override { keys.emplace_back("break"); }
    std::vector<std::string> keys;
};

// Two such screens differ in one pixel at most, so the changed part of a new frame must be the
// rectangle {3, 4, 1, 1}.
Screen screenWith(std::uint8_t pixel)
{
    Screen screen{};
    screen.at(3, 4) = pixel;
    return screen;
}

// A key or Wake ends the wait at the event's own time, 300000; a redraw or a key let go leaves it
// to run to 1000000.
TEST(WindowHost, AWaitEndsWhenInputComesAndOtherwiseAtItsDeadline)
{
    struct Case {
        const char* what;
        std::optional<Kind> kind;  // the event at 300 ms
        std::int64_t endsAt;
        std::vector<std::string> keys;
    };
    for (const Case& c : std::vector<Case>{
             {"nothing comes", std::nullopt, 1000000, {}},
             {"a key", Kind::KeyDown, 300000, {"5"}},
             {"the stick or its button", Kind::Wake, 300000, {}},
             {"a window event", Kind::Redraw, 1000000, {}},
             {"a key let go", Kind::KeyUp, 1000000, {}},
         }) {
        FakeWindow window;
        Sink sink;
        if (c.kind == Kind::KeyDown)
            window.keyAt(300000, PhysicalKey::Digit5, "5");
        else if (c.kind)
            window.at(300000, machine::window::windowEvent(*c.kind));
        window.waitUntil(1000000, sink);
        EXPECT_EQ(window.real, c.endsAt) << c.what;
        EXPECT_EQ(sink.keys, c.keys) << c.what;
    }
}

// The frame at 0 is drawn at once. Those at 5000 are kept, the third in place of the second, and
// the wait draws it at 20000 and still lasts to its own deadline.
TEST(WindowHost, AFrameTooSoonAfterTheLastIsDrawnAtTheNextRefreshDuringAWait)
{
    FakeWindow window;
    Sink sink;
    window.present(screenWith(1), {});
    window.real = 5000;
    window.present(screenWith(2), {});
    window.present(screenWith(3), {});  // only the newest is drawn
    window.waitUntil(100000, sink);
    EXPECT_EQ(window.drawnAtReal, (std::vector<std::int64_t>{0, frameMicros}));
    EXPECT_EQ(window.drawn.back(), (PixelRect{3, 4, 1, 1}));
    EXPECT_EQ(window.real, 100000);
}

// The last frame of a program that ends, or of a replay, is never left kept
// for a refresh that does not come.
TEST(WindowHost, TheLastFrameIsShownWhenTheProgramEnds)
{
    FakeWindow window;
    window.present(screenWith(1), {});
    window.real = 5000;
    window.present(screenWith(2), {});
    EXPECT_EQ(window.drawnAtReal, (std::vector<std::int64_t>{0}));
    // Draws the kept frame at 5000 without waiting for the refresh at 20000; the second call must
    // find nothing kept.
    window.showLastFrame();
    EXPECT_EQ(window.drawnAtReal, (std::vector<std::int64_t>{0, 5000}));
    window.showLastFrame();
    EXPECT_EQ(window.drawn.size(), 2u) << "nothing kept: nothing more drawn";
}

// Closing is reported by an exception, so it leaves waitUntil from the middle of the wait, long
// before the deadline.
TEST(WindowHost, AClosedWindowEndsTheProgram)
{
    FakeWindow window;
    Sink sink;
    window.at(1000, machine::window::windowEvent(Kind::Close));
    EXPECT_THROW(window.waitUntil(1000000, sink), machine::ProgramEnd);
}

// The pause lasts from 10000 to 5000000, so 4990000 is taken off the game's time and it reads
// 10000 when play resumes. The 7 comes at that same real moment, after the A that ended the pause,
// so it is delivered, and it ends the wait as well.
TEST(WindowHost, PauseFreezesTheClockUntilAKeyThatReachesNobody)
{
    FakeWindow window;
    Sink sink;
    window.present(screenWith(1), {});
    window.real = 1000;
    window.present(screenWith(2), {});  // kept for the refresh: shown when the pause begins
    window.keyAt(10000, PhysicalKey::Pause);
    window.keyAt(150000, PhysicalKey::ShiftLeft);   // a modifier alone goes on
    window.keyAt(200000, PhysicalKey::F11);         // the window's keys work
    window.keyAt(5000000, PhysicalKey::KeyA, "a");  // ends it, and goes nowhere
    window.keyAt(5000000, PhysicalKey::Digit7, "7");
    window.waitUntil(1000000, sink);
    EXPECT_EQ(sink.keys, std::vector<std::string>{"7"});
    EXPECT_EQ(window.freezes, 1);
    EXPECT_EQ(window.thaws, 1);
    EXPECT_EQ(window.fullscreenToggles, 1);
    EXPECT_FALSE(window.paused());
    // The kept frame when the pause began, then the whole picture after the toggle.
    EXPECT_EQ(window.drawnAtReal, (std::vector<std::int64_t>{0, 10000, 200000}));
    EXPECT_EQ(window.pausedWhenDrawn, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(window.drawn.back(), std::nullopt);
    EXPECT_EQ(window.nowMicros(), window.real - (5000000 - 10000)) << "the game's time stood still";
}

// The tap only ends the pause: the wait goes on to game time 1000000, which is real 1001000 after
// a pause of 1000. Ctrl-Break ends the pause and is also delivered, which ends the wait at 2000.
TEST(WindowHost, CtrlBreakOrATapEndsAPause)
{
    for (const bool tap : {false, true}) {
        FakeWindow window;
        Sink sink;
        window.keyAt(1000, PhysicalKey::Pause);
        if (tap) {
            window.tapDuringPause = true;
            window.at(2000, machine::window::windowEvent(Kind::Wake));
        } else {
            window.keyAt(2000, PhysicalKey::Pause, {}, true);
        }
        window.waitUntil(1000000, sink);
        EXPECT_EQ(sink.keys, tap ? std::vector<std::string>{} : std::vector<std::string>{"break"});
        EXPECT_EQ(window.real, tap ? 1000000 + 1000 : 2000) << "Ctrl-Break ends the wait too";
        EXPECT_FALSE(window.paused());
    }
}

// A modifier alone does not close the report: with Shift at 2000 and Q at 3000 it ends at 3000.
// The Redraw row likewise lasts until its key, and draws the report twice.
TEST(WindowHost, TheFinalReportStaysUntilAKeyOrAClick)
{
    struct Case {
        const char* what;
        bool waits;
        std::vector<WindowEvent> events;  // 1 ms apart, from 2 ms
        std::int64_t endsAt;
    };
    const WindowEvent shift = [] {
        WindowEvent e = machine::window::windowEvent(Kind::KeyDown);
        e.press.key = PhysicalKey::ShiftLeft;
        return e;
    }();
    const WindowEvent key = [] {
        WindowEvent e = machine::window::windowEvent(Kind::KeyDown);
        e.press.key = PhysicalKey::KeyQ;
        return e;
    }();
    for (const Case& c : std::vector<Case>{
             {"a page keeps it without waiting", false, {key}, 0},
             {"a key", true, {shift, key}, 3000},
             {"a click", true, {machine::window::windowEvent(Kind::Click)}, 2000},
             {"closing the window", true, {machine::window::windowEvent(Kind::Close)}, 2000},
             {"a window event redraws it", true, {machine::window::windowEvent(Kind::Redraw), key}, 3000},
         }) {
        FakeWindow window;
        window.reportWaits = c.waits;
        window.keyAt(0, PhysicalKey::KeyQ);  // typed before the report came
        Sink sink;
        // Takes in the early key before the report is shown; it must not be what closes the
        // report.
        window.pumpInput(sink);
        for (std::size_t i = 0; i < c.events.size(); ++i)
            window.at(2000 + 1000 * static_cast<std::int64_t>(i), c.events[i]);
        window.showFinalReport(screenWith(1), {});
        EXPECT_EQ(window.real, c.endsAt) << c.what;
        EXPECT_EQ(window.drawn.size(), c.events.front().kind == Kind::Redraw ? 2u : 1u) << c.what;
    }
}

// The data error's explanation names a folder and says what to do; in one
// line its message box is wider than a screen and cut. It is shown in lines
// that fit, every word whole and in order, a long path on a line of its own.
TEST(WindowHost, TheFinalReportsExplanationIsShownInLinesThatFit)
{
    const std::string path = "/home/a-parent-with-a-long-name/Games/velloquintarix-1.0.0/share/velloquintarix/data";
    const std::string explanation = "QUELB1.SCR is not in " + path +
                                    "; looked for the data files in /usr/share/velloquintarix, " + path +
                                    "; name the folder that holds them with --data DIR";
    FakeWindow window;
    window.explainEnd(explanation);
    window.at(1000, machine::window::windowEvent(Kind::Click));
    window.showFinalReport(screenWith(1), {});
    ASSERT_EQ(window.explained.size(), 1u);
    std::vector<std::string> lines, words;
    std::istringstream shown(window.explained[0]);
    for (std::string line; std::getline(shown, line);)
        lines.push_back(line);
    EXPECT_GT(lines.size(), 3u);
    // Only the path with its semicolon may exceed the limit, and then alone on its line, since
    // splitting it would break the word.
    for (const std::string& line : lines)
        EXPECT_TRUE(line.size() <= machine::window::endExplanationColumns || line == path + ";") << line;
    // Reading with >> splits at spaces and line breaks alike, so the words must match however the
    // lines were broken.
    std::istringstream all(window.explained[0]), given(explanation);
    std::vector<std::string> shownWords{std::istream_iterator<std::string>(all), {}};
    std::vector<std::string> givenWords{std::istream_iterator<std::string>(given), {}};
    EXPECT_EQ(shownWords, givenWords);
    EXPECT_EQ(lines.back(), "name the folder that holds them with --data DIR");
}

}  // namespace

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/Screen.h"

namespace machine {

class Trace;

// What readJoystickX gives when no joystick answers: the first count that
// selects no column.
inline constexpr int joystickSilent = 500;
// The lowest counts of columns 2 to 5: the game's bands of the stick, which a
// window host spreads evenly over a modern stick's travel.
inline constexpr std::array<int, 4> joystickColumnThresholds = {19, 54, 100, 139};

// Where a host delivers what the user typed.
class InputSink {
public:
    // A key as its PC key text: one character, or code 0 and the scan code.
    virtual void keyTyped(std::string_view keyText) = 0;
    // Ctrl-Break (Ctrl+Pause): noticed by the next pollKey or playTone.
    virtual void ctrlBreak() = 0;

protected:
    ~InputSink() = default;
};

// The outside world of a Machine: a window with keyboard, gamepad and audio,
// or the headless host with its virtual clock and scripted input.
// A host ends the program by throwing ProgramEnd (the window's close button).
class Host {
public:
    virtual ~Host() = default;

    // Monotonic time in microseconds; virtual time on the headless host.
    virtual std::int64_t nowMicros() = 0;
    // The real time nowMicros has stood still so far (the Pause key), for
    // the practice log's dates; 0 on a host that never pauses.
    virtual std::int64_t pausedMicros() { return 0; }
    // Local time of day when the program started, in microseconds since midnight.
    virtual std::int64_t timeOfDayAtStartMicros() = 0;

    // Shows the screen; a host skips what did not change and presents at most
    // once per display refresh.
    virtual void present(const Screen& screen, Colors colors) = 0;
    // How close together play-loop passes must be due to run together after a
    // single wake-up: the display's refresh on the desktop, a longer batch on
    // the page, whose every timer costs. 0: every pass waits for its own
    // deadline (the headless host, so that scripted runs are exact).
    virtual std::int64_t passBatchMicros() { return 0; }
    // Whether play-loop passes promised idle may be slept through and run
    // together on waking (Machine::expectIdlePasses): yes for a host with a
    // display, whose every wake-up costs. A host that stands for another
    // (a recording, a replay) gets the answer from its batch as that
    // one gave it. The headless host says no unless told otherwise, so
    // that what its scripts look at between passes is up to date.
    virtual bool sleepsThroughIdlePasses() { return passBatchMicros() > 0; }
    // Sleeps until the deadline or until input arrives, whichever is first,
    // handing input to the sink; returning before the deadline means input
    // came. Never spins.
    virtual void waitUntil(std::int64_t deadlineMicros, InputSink& input) = 0;
    // Hands input that has arrived to the sink without waiting.
    virtual void pumpInput(InputSink& input) = 0;

    // The stick's X count: grows to the right; joystickSilent when nothing answers.
    virtual int readJoystickX() = 0;
    // Whether the button is pressed now; a host whose events come in batches
    // also reports a press released again since it last answered, once.
    virtual bool joystickButtonDown() = 0;
    // Such a press released before now no longer counts (flushKeys).
    virtual void forgetButtonPress() {}

    // A square wave of 1193180 / divider Hz for the duration; replaces any tone.
    // startMicros is when it should begin on this host's clock: the end of the
    // previous tone when it follows that one without a gap (and may then lie a
    // little in the past), else now.
    virtual void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) = 0;
    virtual void stopTone() = 0;

    // The program stops with this report on the screen: a windowed host keeps
    // it visible until a key is pressed or the window is closed.
    virtual void showFinalReport(const Screen& screen, Colors colors) = 0;
    // Why, in one line beyond the game's own report (a data file missing, and
    // where it was looked for), told before showFinalReport: standard error
    // has it, and a host with a window shows it to a player who sees no
    // terminal.
    virtual void explainEnd(std::string_view) {}
    // The program or a replay ends: a frame kept for the display's next
    // refresh is shown now, so that the last one drawn is the one that stays.
    virtual void showLastFrame() {}

    // Words the window's title shows after the game's name ("REPLAY"); none
    // when empty. A host without a title has nothing to show them on.
    virtual void setTitleWords(std::string_view) {}

    // Where the Machine records its waits, tones and keys for the benchmarks;
    // nullptr when nobody asked for a trace.
    virtual Trace* trace() { return nullptr; }
};

}  // namespace machine

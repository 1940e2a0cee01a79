#pragma once

#include <cstdint>
#include <memory>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "machine/window/FrozenTime.h"
#include "machine/window/StickInput.h"
#include "machine/window/WindowHost.h"

namespace machine::web {

// The sound's volume is the page's own (web_main.cpp), not the host's.
struct WebOptions {
    bool testProbe = false;  // the screen's indices and the tone log for the test driver
    bool trace = false;      // the benchmarks' timestamps, in the page's memory file system
};

// The host of a web page: the page's canvas, the keyboard, a gamepad or the
// pointer as the joystick, and Web Audio for the speaker; the browser's
// events and drawing around the policy every window host shares. The game's
// thread is the page's own; each wait returns to the browser until its
// deadline or the next input (asyncify), so the game's loops block as on the
// desktop.
class WebHost final : public window::WindowHost {
public:
    explicit WebHost(const WebOptions& options);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    std::int64_t nowMicros() override;
    std::int64_t pausedMicros() override;
    std::int64_t timeOfDayAtStartMicros() override { return timeOfDayAtStart_; }
    // Longer than the display's refresh: a browser charges for every timer
    // that wakes a page, so passes due within this run together.
    std::int64_t passBatchMicros() override { return wakeBatchMicros; }
    int readJoystickX() override;
    bool joystickButtonDown() override;
    void forgetButtonPress() override;
    void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override;
    void stopTone() override;
    Trace* trace() override { return trace_.get(); }

    // What the browser's event handlers hand over; they run while the game
    // sleeps and only queue what came.
    struct KeyEvent {
        window::KeyPress press;
        std::string text;  // what the layout types, one character or empty
        bool down = true;
        bool systemRepeat = false;
    };
    void queueKey(const KeyEvent& event);
    // The pointer over the screen at screen x (nothing: where it was).
    void pointerAt(std::optional<double> screenX, bool buttonDown);
    // A finger on the screen: the stick and the button at once.
    void touchAt(double screenX, bool down);
    void pageHidden();
    // The page covers the game with a view of its own (true) or takes it
    // away (false): meanwhile the game is paused and hears nothing.
    void holdForPage(bool held);
    void focusLost();
    // A pad came or went; whether the pad that came has its button down.
    void gamepadsChanged(bool buttonDown);

private:
    void drawFrame(const Screen& screen, Colors colors, std::optional<window::PixelRect> changed) override;
    void collect(std::deque<window::WindowEvent>& events, bool mayHaveInput) override;
    bool sleepFor(std::int64_t micros) override;
    bool awaitEvents(std::deque<window::WindowEvent>& events) override;
    std::int64_t wakeMicros(std::int64_t nowMicros, std::int64_t deadlineMicros) override;
    void freeze(window::PauseCause cause) override;
    void thaw() override;
    bool toggleFullscreen() override;
    bool takePausePress() override { return stick_.takePress(); }

    void pauseWhileHeld();
    // Hands over what the handlers queued.
    void takeQueued(std::deque<window::WindowEvent>& events);
    void queue(window::WindowEvent event);
    std::int64_t realMicros() const;
    // From the first time the game reads the stick on: listens for pads.
    void watchGamepads();
    // The gamepad that acts as the stick, sampled now: its left stick X and
    // south button; false when none is connected or none is watched.
    bool sampleGamepad(int& axis, bool& button);
    // Whether the pad, polled, pressed its button or crossed into another
    // column since the last poll.
    bool gamepadWakes();

    WebOptions options_;
    std::int64_t timeOfDayAtStart_ = 0;
    static constexpr std::int64_t displayRefreshMicros = 16667;
    static constexpr std::int64_t wakeBatchMicros = 50000;
    window::FrozenTime frozen_;
    std::vector<window::WindowEvent> queued_;
    bool wakeForPointer_ = false;
    bool heldByPage_ = false;  // the page shows a view over the game

    // The pointer as the stick when no gamepad is connected.
    window::StickInput stick_;  // the pointer, a press not yet seen by the game, what it last read
    // A finger that came down in another column than the stick was last read
    // in: the button waits until the game has read the stick there.
    bool pressAwaitsStick_ = false;
    bool padButton_ = false;  // the pad's button at the last poll
    int padBand_ = 0;         // the pad's column band at the last poll
    bool gamepadsWatched_ = false;
    bool gamepadConnected_ = false;

    std::vector<std::uint8_t> rgba_;

    std::int64_t lastToneEndMicros_ = -1;  // game time at which the last tone ends
    std::unique_ptr<Trace> trace_;
};

}  // namespace machine::web

#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "machine/window/WindowHost.h"
#include "machine/window/WindowOptions.h"

union SDL_Event;

namespace machine::sdl {

class EventWaiter;
class SdlAudio;
class SdlClock;
class SdlSticks;
class SdlWindow;
class SignalWatch;

// The host of a desktop: a window with keyboard, game controllers or the
// mouse as the joystick, and the audio device for the speaker; SDL's events
// and drawing around the policy every window host shares. Create it before
// the program starts any thread of its own: its signal watch must be the
// thread that takes SIGINT, SIGTERM and SIGHUP. Throws std::runtime_error when no
// window can be opened.
class SdlHost final : public window::WindowHost {
public:
    // clockSpeed: how many times faster than real time the game's clock runs
    // (tests of long sessions; 1 for a player).
    explicit SdlHost(const window::WindowOptions& options = {}, int clockSpeed = 1);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    std::int64_t nowMicros() override;
    std::int64_t pausedMicros() override;
    std::int64_t timeOfDayAtStartMicros() override { return timeOfDayAtStart_; }
    std::int64_t passBatchMicros() override;
    int readJoystickX() override;
    bool joystickButtonDown() override;
    void forgetButtonPress() override;
    void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override;
    void stopTone() override;
    Trace* trace() override;
    void setTitleWords(std::string_view words) override;

    // For tests.
    SdlWindow& window() { return *window_; }
    bool audioOpen() const;
    std::int64_t audioBuffersFilled() const;

private:
    struct SdlSession;
    // Until the window tells its display's refresh.
    static constexpr std::int64_t assumedRefreshMicros = 16667;
    // How often a joystick being plugged in is looked for while none is, and
    // how often an open one is read during a wait (its button does not wake us).
    static constexpr std::int64_t hotPlugCheckMicros = 250000;
    static constexpr std::int64_t joystickPollMicros = 16000;
    // pollKey asks the window system at most this often; the passes that
    // run together after one wake-up need not ask again. A quiet wait counts
    // as asking, but the system is asked at least once a second all the same
    // (SDL keeps the screen saver off there).
    static constexpr std::int64_t pumpIntervalMicros = 1000;
    static constexpr std::int64_t pumpAtLeastMicros = 1000000;

    void drawFrame(const Screen& screen, Colors colors, std::optional<window::PixelRect> changed) override;
    void collect(std::deque<window::WindowEvent>& events, bool mayHaveInput) override;
    bool sleepFor(std::int64_t micros) override;
    bool awaitEvents(std::deque<window::WindowEvent>& events) override;
    std::int64_t wakeMicros(std::int64_t nowMicros, std::int64_t deadlineMicros) override;
    void freeze(window::PauseCause cause) override;
    void thaw() override;
    bool toggleFullscreen() override;
    bool saveScreenshot(const Screen& screen, Colors colors) override;
    void keyDelivered() override { showPointer(false); }
    bool reportWaitsForKey() override;
    void showEndExplanation(std::string_view line) override;
    void dropTypedKeys() override;

    // Asks the window system and the joysticks for what has come.
    void pumpEvents(std::int64_t nowMicros);
    bool pumpDue(std::int64_t nowMicros) const;
    // SDL's event as the policy's, if it is one; the sticks take theirs.
    void translate(const SDL_Event& event, std::deque<window::WindowEvent>& events);
    void showPointer(bool show);

    // Declared in the order they must come up; they go down in reverse.
    std::unique_ptr<EventWaiter> waiter_;
    std::unique_ptr<SignalWatch> signals_;
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<SdlClock> clock_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSticks> sticks_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Trace> trace_;  // VQ_TRACE=FILE: the benchmarks' timestamps
    std::int64_t timeOfDayAtStart_ = 0;
    std::atomic<std::uint32_t> wakeEvent_ = 0;  // read by the signal watch's thread

    bool pointerHidden_ = false;
    bool displayTouched_ = false;  // drawn since the window system was last asked
    std::int64_t refresh_ = assumedRefreshMicros;
    std::int64_t lastJoystickUpdateMicros_ = INT64_MIN / 2;
    std::int64_t lastPumpMicros_ = INT64_MIN / 2;   // when SDL was last asked
    std::int64_t quietUntilMicros_ = INT64_MIN / 2;  // nothing can have come before this
};

}  // namespace machine::sdl

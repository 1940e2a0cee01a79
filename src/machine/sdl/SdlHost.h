#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "machine/Host.h"
#include "machine/window/WindowOptions.h"

union SDL_Event;
struct SDL_WindowEvent;

namespace machine::window {
class KeyTranslator;
}  // namespace machine::window

namespace machine::sdl {

class EventWaiter;
class SdlAudio;
class SdlClock;
class SdlSticks;
class SdlWindow;
class SignalWatch;

// The host of a desktop: a window with keyboard, game controllers or the
// mouse as the joystick, and the audio device for the speaker. Create it
// first thing in main, before any other thread starts. Throws
// std::runtime_error when no window can be opened.
class SdlHost final : public Host {
public:
    explicit SdlHost(const window::WindowOptions& options = {});
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    std::int64_t nowMicros() override;
    std::int64_t timeOfDayAtStartMicros() override { return timeOfDayAtStart_; }
    std::int64_t refreshMicros() override;
    void present(const Screen& screen, Colors colors) override;
    void waitUntil(std::int64_t deadlineMicros, InputSink& input) override;
    void pumpInput(InputSink& input) override;
    int readJoystickX() override;
    bool joystickButtonDown() override;
    void forgetButtonPress() override;
    void startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros) override;
    void stopTone() override;
    void showFinalReport(const Screen& screen, Colors colors) override;
    // Shown with the final report in a message box of the desktop.
    void explainEnd(std::string_view line) override { endExplanation_ = line; }
    Trace* trace() override;
    void setTitleWords(std::string_view words) override;

    // For tests.
    SdlWindow& window() { return *window_; }
    bool paused() const { return paused_; }
    bool audioOpen() const;

private:
    struct SdlSession;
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

    // Asks the window system and the joysticks for what has come.
    void pumpEvents(std::int64_t nowMicros);
    bool pumpDue(std::int64_t nowMicros) const;
    // Handles everything queued; returns whether something came that ends a wait.
    bool handleQueued(InputSink& input);
    bool handle(const SDL_Event& event, InputSink& input);
    // A close ends the program; the rest asks for a redraw or lets go of held keys.
    void handleWindowEvent(const SDL_WindowEvent& event);
    // The Pause key: the game's clock stands still and nothing new is shown
    // until another key; that key goes nowhere. Returns whether Ctrl-Break
    // ended the pause, which the game is then told.
    bool pauseUntilKey(InputSink& input);
    void showPointer(bool show);
    void show(const Screen& screen, Colors colors, std::int64_t nowMicros);
    void showPendingIfDue(std::int64_t nowMicros);
    std::int64_t nextShowMicros() const;

    // Declared in the order they must come up; they go down in reverse.
    std::unique_ptr<EventWaiter> waiter_;
    std::unique_ptr<SignalWatch> signals_;
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<SdlClock> clock_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSticks> sticks_;
    std::unique_ptr<window::KeyTranslator> keys_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Trace> trace_;  // VQ_TRACE=FILE: the benchmarks' timestamps
    std::int64_t timeOfDayAtStart_ = 0;
    std::atomic<std::uint32_t> wakeEvent_ = 0;  // read by the signal watch's thread

    // What the window shows, and a newer frame that waits for the next refresh.
    std::unique_ptr<Screen> shown_;
    Colors shownColors_{};
    bool shownValid_ = false;
    std::unique_ptr<Screen> pending_;
    Colors pendingColors_{};
    bool hasPending_ = false;
    bool redrawNeeded_ = false;
    bool pointerHidden_ = false;
    bool displayTouched_ = false;  // drawn since the window system was last asked
    std::int64_t lastShowMicros_ = 0;
    std::int64_t refresh_ = 16667;
    bool paused_ = false;
    std::string endExplanation_;
    std::int64_t lastJoystickUpdateMicros_ = INT64_MIN / 2;
    std::int64_t lastPumpMicros_ = INT64_MIN / 2;   // when SDL was last asked
    std::int64_t quietUntilMicros_ = INT64_MIN / 2;  // nothing can have come before this
};

}  // namespace machine::sdl

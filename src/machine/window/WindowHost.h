#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "machine/Host.h"
#include "machine/window/FramePacer.h"
#include "machine/window/PcKeys.h"
#include "machine/window/WindowEvent.h"

namespace machine::window {

// Why the game stands still.
enum class PauseCause { PauseKey, PageHidden };

// The widest line of the final report's explanation: a message box that
// holds it fits a screen of 640 pixels across.
inline constexpr std::size_t endExplanationColumns = 60;

// The policy every host with a window follows, the desktop's and the page's:
// frames drawn at most once a refresh, waits that end when input comes, the
// window's own keys, the Pause key's freeze and the final report that waits
// for a key. A host derives from it and supplies the window system's events,
// its sleep, its clock's freeze and its drawing.
class WindowHost : public Host, private FramePacer::Canvas {
public:
    void present(const Screen& screen, Colors colors) final;
    void waitUntil(std::int64_t deadlineMicros, InputSink& input) final;
    void pumpInput(InputSink& input) final;
    void showFinalReport(const Screen& screen, Colors colors) final;
    // Kept for the final report, which shows it beside the game's own.
    void explainEnd(std::string_view line) final { endExplanation_ = line; }
    void showLastFrame() final { showPendingFrame(); }

    bool paused() const { return paused_; }

protected:
    // frameMicros: how long a frame stays before the next may be drawn.
    explicit WindowHost(std::int64_t frameMicros);
    ~WindowHost() override;

    // Puts the screen into the window (FramePacer::Canvas).
    virtual void drawFrame(const Screen& screen, Colors colors, std::optional<PixelRect> changed) = 0;
    // Appends what the window system has for us, without waiting; mayHaveInput:
    // the last sleep was woken by something, which must be fetched.
    virtual void collect(std::deque<WindowEvent>& events, bool mayHaveInput) = 0;
    // Sleeps for the time or until something may have come; returns false
    // when it is known that nothing did.
    virtual bool sleepFor(std::int64_t micros) = 0;
    // Sleeps until the window system has something and appends it (the
    // pause, the final report); false when it cannot wait any more.
    virtual bool awaitEvents(std::deque<WindowEvent>& events) = 0;
    // What the host's own devices want of a wait: the latest time it must
    // wake (INT64_MAX for none).
    virtual std::int64_t wakeMicros(std::int64_t /*nowMicros*/, std::int64_t /*deadlineMicros*/) { return INT64_MAX; }
    // The clock the game reads stands still during a pause, and says so.
    virtual void freeze(PauseCause cause) = 0;
    virtual void thaw() = 0;
    // The window's keys: returns whether the picture must be drawn anew.
    virtual bool toggleFullscreen() = 0;
    // Returns whether a screenshot was taken (else the key is an ordinary one).
    virtual bool saveScreenshot(const Screen&, Colors) { return false; }
    // A key went to the game.
    virtual void keyDelivered() {}
    // Whether a press of the stick's button (a tap) came during the pause,
    // which then goes on without firing.
    virtual bool takePausePress() { return false; }
    // Whether anyone can see the final report and dismiss it; keys typed
    // before it came are dropped.
    virtual bool reportWaitsForKey() { return false; }
    // What explains the final report, where the player can see it (a
    // message box of the desktop), before the report waits for its key: its
    // line broken into lines of endExplanationColumns, which a message box
    // shows whole on any screen.
    virtual void showEndExplanation(std::string_view) {}
    virtual void dropTypedKeys() {}

    // The kept frame now, for a host that stops the game on its own.
    void showPendingFrame() { frames_.showPending(nowMicros(), *this); }
    KeyTranslator& keys() { return keys_; }
    FramePacer& frames() { return frames_; }

private:
    void draw(const Screen& screen, Colors colors, std::optional<PixelRect> changed) final;
    // Hands what came to the sink; returns whether it should end a wait.
    bool handleEvents(InputSink& input);
    bool handleKeyDown(const WindowEvent& event, InputSink& input);
    // Returns whether Ctrl-Break ended the pause, which the game is then told.
    bool pauseUntilKey(InputSink& input, PauseCause cause);
    bool waitOutPause(InputSink& input, PauseCause cause);
    // Whether the event ends the pause; true also when Ctrl-Break did.
    bool endsPause(const WindowEvent& event, InputSink& input, bool& ctrlBreak);
    // The window's own keys while the game stands still: done, and the wait goes on.
    bool tookWindowKey(KeyMeaning meaning);
    // Whether the event dismisses the final report.
    bool dismissesReport(const WindowEvent& event);

    FramePacer frames_;
    KeyTranslator keys_;
    std::deque<WindowEvent> events_;  // taken from the window system, not handled yet
    bool paused_ = false;
    std::string endExplanation_;
};

}  // namespace machine::window

// The Pause key, as it froze a PC: the game stops where it is, its clock
// included, until another key is pressed.
#include <SDL.h>

#include "machine/ProgramEnd.h"
#include "machine/sdl/SdlClock.h"
#include "machine/sdl/SdlHost.h"
#include "machine/sdl/SdlKeys.h"
#include "machine/sdl/SdlSticks.h"
#include "machine/sdl/SdlWindow.h"
#include "machine/sdl/Screenshot.h"
#include "machine/sdl/SignalWatch.h"
#include "machine/window/PcKeys.h"

namespace machine::sdl {

namespace {

// The clock stands still and the title says so for as long as this lives,
// also when closing the window ends the program during the pause.
class Frozen {
public:
    Frozen(SdlClock& clock, SdlWindow& window, bool& paused) : clock_(clock), window_(window), paused_(paused)
    {
        clock_.freeze();
        window_.setPausedTitle(true);
        paused_ = true;
    }
    ~Frozen()
    {
        paused_ = false;
        window_.setPausedTitle(false);
        clock_.thaw();
    }
    Frozen(const Frozen&) = delete;
    Frozen& operator=(const Frozen&) = delete;

private:
    SdlClock& clock_;
    SdlWindow& window_;
    bool& paused_;
};

}  // namespace

bool SdlHost::pauseUntilKey(InputSink& input)
{
    const Frozen frozen(*clock_, *window_, paused_);
    // A key held when the pause began does not go on repeating after it.
    keys_->focusLost();
    // What the game drew before the key shows; nothing after it.
    if (hasPending_)
        show(*pending_, pendingColors_, clock_->nowMicros());
    for (;;) {
        // Before each wait: a signal's wake-up may have been taken already.
        if (signals_->terminated())
            throw ProgramEnd{0};
        SDL_Event event;
        if (!SDL_WaitEvent(&event))
            return false;  // the event queue failed: better to go on than to hang
        switch (event.type) {
        case SDL_QUIT: throw ProgramEnd{0};
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            if (redrawNeeded_)
                show(*shown_, shownColors_, clock_->nowMicros());
            break;
        case SDL_KEYDOWN: {
            const window::KeyPress press = keyPressOf(event.key.keysym);
            if (event.key.repeat || window::isModifierKey(press.key))
                break;
            switch (window::translateKeyDown(press).meaning) {
            case window::KeyMeaning::ToggleFullscreen:  // the window's keys work and the pause goes on
                window_->toggleFullscreen();
                show(*shown_, shownColors_, clock_->nowMicros());
                break;
            case window::KeyMeaning::Screenshot: saveScreenshot(*shown_, shownColors_); break;
            case window::KeyMeaning::CtrlBreak:
                keys_->swallowKey();
                input.ctrlBreak();
                return true;
            default: keys_->swallowKey(); return false;
            }
            break;
        }
        case SDL_KEYUP: keys_->keyUp(physicalKeyOf(event.key.keysym.scancode, event.key.keysym.sym)); break;
        case SDL_TEXTINPUT: break;  // of a key that did not end the pause
        default: sticks_->handle(event, *window_); break;
        }
    }
}

}  // namespace machine::sdl

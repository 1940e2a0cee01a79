#include "machine/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/ProgramEnd.h"
#include "machine/TraceFile.h"
#include "machine/UserMessage.h"
#include "machine/sdl/EventWaiter.h"
#include "machine/sdl/SdlAudio.h"
#include "machine/sdl/SdlClock.h"
#include "machine/sdl/SdlKeys.h"
#include "machine/sdl/SdlSticks.h"
#include "machine/sdl/SdlWindow.h"
#include "machine/sdl/Screenshot.h"
#include "machine/sdl/SignalWatch.h"
#include "machine/sdl/VideoDriver.h"
#include "machine/window/LocalTime.h"
#include "machine/window/PcKeys.h"
#include "machine/window/WindowOptions.h"
#include "machine/window/WindowTitle.h"

namespace machine::sdl {

// SDL itself: its hints, then the video and event subsystems; SDL_Quit last.
struct SdlHost::SdlSession {
    SdlSession()
    {
        // Our signal thread takes SIGINT and SIGTERM, so that they end every wait at once.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Joysticks are read when the game looks, so that a connected
        // controller does not turn every wait into polling.
        SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The window's own surface, not one behind a renderer: the picture is
        // drawn by the CPU, and a renderer on a software OpenGL would cost
        // far more than the few pixels a frame changes.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
        if (const char* driver = SDL_GetCurrentVideoDriver();
            driver && foundNoDisplay(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
            SDL_Quit();
            throw std::runtime_error("No display to open the window on: start the game in a desktop session "
                                     "(or set SDL_VIDEODRIVER=dummy to run it unseen)");
        }
    }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

SdlHost::SdlHost(const window::WindowOptions& options)
    : shown_(std::make_unique<Screen>()), pending_(std::make_unique<Screen>())
{
    timeOfDayAtStart_ = window::localTimeOfDayMicros();
    waiter_ = std::make_unique<EventWaiter>();
    signals_ = std::make_unique<SignalWatch>([this] {
        waiter_->wake();
        // 0 until SDL is up and again once it goes down.
        if (const std::uint32_t type = wakeEvent_.load()) {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        }
    });
    session_ = std::make_unique<SdlSession>();
    const std::uint32_t registered = SDL_RegisterEvents(1);
    wakeEvent_ = registered == static_cast<std::uint32_t>(-1) ? std::uint32_t{SDL_USEREVENT} : registered;
    clock_ = std::make_unique<SdlClock>();
    if (const char* path = std::getenv("VQ_TRACE"); path && *path) {
        trace_ = TraceFile::open(path, clock_->nowMicros());
        if (!trace_)
            tellUser(std::string("cannot write the trace ") + path);
    }
    window_ = std::make_unique<SdlWindow>(options.fullscreen, options.scale);
    waiter_->watchWindow(window_->handle());
    refresh_ = window_->refreshMicros();
    sticks_ = std::make_unique<SdlSticks>();
    keys_ = std::make_unique<window::KeyTranslator>();
    SDL_StartTextInput();
    audio_ = std::make_unique<SdlAudio>(*clock_, window::toneAmplitude(options));
}

// The members go down in reverse order: sound, devices and window before SDL
// itself, the signal thread last.
SdlHost::~SdlHost()
{
    // The signal watch outlives SDL's event queue; it must not push into it.
    wakeEvent_ = 0;
}

std::int64_t SdlHost::nowMicros() { return clock_->nowMicros(); }

std::int64_t SdlHost::refreshMicros() { return refresh_; }

bool SdlHost::audioOpen() const { return audio_->deviceOpen(); }

Trace* SdlHost::trace() { return trace_.get(); }

void SdlHost::setTitleWords(std::string_view words) { window_->setTitleWords(words); }

void SdlHost::show(const Screen& screen, Colors colors, std::int64_t nowMicros)
{
    // Only what changed is drawn again, unless the colours or the window did.
    std::optional<window::PixelRect> changed;
    if (shownValid_ && !redrawNeeded_ && colors == shownColors_) {
        changed = window::changedRect(*shown_, screen);
        if (!changed)
            changed = window::PixelRect{};
    }
    window_->show(screen, colors, changed);
    if (trace_)
        trace_->present(screenHash(screen, colors), shownValid_ ? changedBands(*shown_, screen) : ~0u, nowMicros,
                        clock_->nowMicros());
    // Drawing waits for the display, which may read events into the window
    // system's own queue, where sleeping on the connection would not see them.
    displayTouched_ = true;
    if (&screen != shown_.get())
        *shown_ = screen;
    shownColors_ = colors;
    shownValid_ = true;
    hasPending_ = false;
    redrawNeeded_ = false;
    lastShowMicros_ = nowMicros;
}

void SdlHost::present(const Screen& screen, Colors colors)
{
    if (shownValid_ && !redrawNeeded_ && colors == shownColors_ && screen == *shown_) {
        hasPending_ = false;  // back to what is shown: nothing to do
        return;
    }
    const std::int64_t now = clock_->nowMicros();
    if (!shownValid_ || now - lastShowMicros_ >= refresh_) {
        show(screen, colors, now);
        return;
    }
    // Changed too soon after the last frame: shown at the next refresh.
    *pending_ = screen;
    pendingColors_ = colors;
    hasPending_ = true;
}

std::int64_t SdlHost::nextShowMicros() const
{
    return hasPending_ || redrawNeeded_ ? lastShowMicros_ + refresh_ : INT64_MAX;
}

void SdlHost::showPendingIfDue(std::int64_t nowMicros)
{
    if (nowMicros < nextShowMicros())
        return;
    if (hasPending_)
        show(*pending_, pendingColors_, nowMicros);
    else if (shownValid_)
        show(*shown_, shownColors_, nowMicros);
}

void SdlHost::showPointer(bool show)
{
    // In fullscreen, typing hides the pointer and moving the mouse brings it back.
    const bool hide = !show && window_->fullscreen();
    if (hide != pointerHidden_) {
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
        pointerHidden_ = hide;
    }
}

void SdlHost::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: throw ProgramEnd{0};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: redrawNeeded_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        keys_->focusLost();
        sticks_->focusLost();
        break;
    default: break;
    }
}

bool SdlHost::handle(const SDL_Event& event, InputSink& input)
{
    switch (event.type) {
    case SDL_QUIT: throw ProgramEnd{0};
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); return false;
    case SDL_KEYDOWN:
        switch (keys_->keyDown(keyPressOf(event.key.keysym), event.key.repeat != 0, input, clock_->nowMicros())) {
        case window::KeyMeaning::Deliver:
            showPointer(false);
            return true;
        case window::KeyMeaning::CtrlBreak: input.ctrlBreak(); return true;
        case window::KeyMeaning::Screenshot: saveScreenshot(*shown_, shownColors_); return false;
        case window::KeyMeaning::Pause: return pauseUntilKey(input);
        case window::KeyMeaning::ToggleFullscreen:
            window_->toggleFullscreen();
            showPointer(true);
            redrawNeeded_ = true;
            return false;
        default: return false;
        }
    case SDL_KEYUP: keys_->keyUp(physicalKeyOf(event.key.keysym.scancode, event.key.keysym.sym)); return false;
    case SDL_TEXTINPUT: return keys_->textInput(event.text.text, input);
    case SDL_MOUSEMOTION:
        showPointer(true);
        return sticks_->handle(event, *window_);
    default: return sticks_->handle(event, *window_);
    }
}

void SdlHost::pumpEvents(std::int64_t nowMicros)
{
    // Joysticks are not updated by SDL's own event pumping (see SdlSession).
    // With a device open it is read at every wake-up, so that its button
    // counts at once; without one, only plugging one in is looked for.
    if (sticks_->controllerPresent() || nowMicros - lastJoystickUpdateMicros_ >= hotPlugCheckMicros) {
        SDL_JoystickUpdate();
        lastJoystickUpdateMicros_ = nowMicros;
    }
    SDL_PumpEvents();
    lastPumpMicros_ = nowMicros;
    displayTouched_ = false;
}

bool SdlHost::handleQueued(InputSink& input)
{
    bool wake = false;
    SDL_Event event;
    // Taken from the queue without asking the window system again.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        wake = handle(event, input) || wake;
    if (signals_->terminated())
        throw ProgramEnd{0};
    return keys_->deliverRepeats(input, clock_->nowMicros()) || wake;
}

bool SdlHost::pumpDue(std::int64_t nowMicros) const
{
    return displayTouched_ || nowMicros - std::max(lastPumpMicros_, quietUntilMicros_) >= pumpIntervalMicros ||
           nowMicros - lastPumpMicros_ >= pumpAtLeastMicros;
}

void SdlHost::pumpInput(InputSink& input)
{
    const std::int64_t now = clock_->nowMicros();
    showPendingIfDue(now);
    if (pumpDue(now))
        pumpEvents(now);
    handleQueued(input);
}

void SdlHost::waitUntil(std::int64_t deadlineMicros, InputSink& input)
{
    bool mayHaveInput = false;
    for (;;) {
        std::int64_t now = clock_->nowMicros();
        // Drawing talks to the window system, so it comes before the pump
        // that makes sure nothing it brought is left unread when we sleep.
        showPendingIfDue(now);
        audio_->closeIfDone(now, deadlineMicros);
        if (mayHaveInput || pumpDue(now))
            pumpEvents(now);
        if (handleQueued(input))
            return;
        now = clock_->nowMicros();
        if (now >= deadlineMicros)
            return;
        std::int64_t wake = std::min(deadlineMicros, nextShowMicros());
        // The device is let go when the tones are over, if the sleep goes on long after.
        if (const std::int64_t close = audio_->closeDueMicros(); deadlineMicros - close >= SdlAudio::closeWorthMicros)
            wake = std::min(wake, close);
        if (auto repeat = keys_->nextRepeatMicros())
            wake = std::min(wake, *repeat);
        if (sticks_->controllerPresent())
            wake = std::min(wake, now + joystickPollMicros);
        mayHaveInput = waiter_->sleep(wake - now) || sticks_->controllerPresent();
        if (!mayHaveInput)
            quietUntilMicros_ = clock_->nowMicros();
    }
}

int SdlHost::readJoystickX() { return sticks_->readX(); }

bool SdlHost::joystickButtonDown() { return sticks_->buttonDown(); }

void SdlHost::forgetButtonPress() { sticks_->forgetPress(); }

void SdlHost::startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    audio_->start(divider, startMicros, durationMicros);
}

void SdlHost::stopTone() { audio_->stop(); }

void SdlHost::showFinalReport(const Screen& screen, Colors colors)
{
    show(screen, colors, clock_->nowMicros());
    // Without a real display nobody can read the report or dismiss it; standard
    // error has it already.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && showsNothing(driver))
        return;
    // A player started from the desktop's menu has no terminal to read why.
    if (!endExplanation_.empty())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, window::windowTitle({}, false).c_str(), endExplanation_.c_str(),
                                 window_->handle());
    // Keys typed before the report appeared do not dismiss it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    for (;;) {
        if (signals_->terminated())
            return;
        SDL_Event event;
        if (!SDL_WaitEvent(&event))
            return;
        switch (event.type) {
        case SDL_QUIT: return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                return;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)
                show(*shown_, shownColors_, clock_->nowMicros());
            break;
        case SDL_KEYDOWN: {
            if (event.key.repeat)
                break;
            const window::KeyPress press = keyPressOf(event.key.keysym);
            const window::KeyDown down = window::translateKeyDown(press);
            if (down.meaning == window::KeyMeaning::ToggleFullscreen) {
                window_->toggleFullscreen();
                show(*shown_, shownColors_, clock_->nowMicros());
                break;
            }
            if (down.meaning == window::KeyMeaning::Screenshot) {
                saveScreenshot(*shown_, shownColors_);
                break;
            }
            if (!window::isModifierKey(press.key))
                return;
            break;
        }
        case SDL_MOUSEBUTTONDOWN: return;
        default: break;
        }
    }
}

}  // namespace machine::sdl

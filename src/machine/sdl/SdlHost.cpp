#include "machine/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "machine/LocalTime.h"
#include "machine/ProgramEnd.h"
#include "machine/TraceFile.h"
#include "machine/UserMessage.h"
#include "machine/sdl/EventWaiter.h"
#include "machine/sdl/Screenshot.h"
#include "machine/sdl/SdlAudio.h"
#include "machine/sdl/SdlClock.h"
#include "machine/sdl/SdlKeys.h"
#include "machine/sdl/SdlSticks.h"
#include "machine/sdl/SdlWindow.h"
#include "machine/sdl/SignalWatch.h"
#include "machine/sdl/VideoDriver.h"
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

SdlHost::SdlHost(const window::WindowOptions& options, int clockSpeed) : WindowHost(assumedRefreshMicros)
{
    timeOfDayAtStart_ = localTimeOfDayMicros();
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
    clock_ = std::make_unique<SdlClock>(clockSpeed);
    if (const char* path = std::getenv("VQ_TRACE"); path && *path) {
        trace_ = TraceFile::open(path, clock_->nowMicros());
        if (!trace_)
            tellUser(std::string("cannot write the trace ") + path);
    }
    window_ = std::make_unique<SdlWindow>(options.fullscreen, options.scale);
    waiter_->watchWindow(window_->handle());
    refresh_ = window_->refreshMicros();
    frames().setRefreshMicros(refresh_);
    sticks_ = std::make_unique<SdlSticks>();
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
std::int64_t SdlHost::pausedMicros() { return clock_->pausedMicros(); }

std::int64_t SdlHost::passBatchMicros() { return refresh_; }

bool SdlHost::audioOpen() const { return audio_->deviceOpen(); }

std::int64_t SdlHost::audioBuffersFilled() const { return audio_->buffersFilled(); }

Trace* SdlHost::trace() { return trace_.get(); }

void SdlHost::setTitleWords(std::string_view words) { window_->setTitleWords(words); }

void SdlHost::drawFrame(const Screen& screen, Colors colors, std::optional<window::PixelRect> changed)
{
    window_->show(screen, colors, changed);
    // Drawing waits for the display, which may read events into the window
    // system's own queue, where sleeping on the connection would not see them.
    displayTouched_ = true;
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

bool SdlHost::toggleFullscreen()
{
    window_->toggleFullscreen();
    showPointer(true);
    return true;
}

bool SdlHost::saveScreenshot(const Screen& screen, Colors colors)
{
    sdl::saveScreenshot(screen, colors);
    return true;
}

void SdlHost::translate(const SDL_Event& event, std::deque<window::WindowEvent>& events)
{
    using Kind = window::WindowEvent::Kind;
    window::WindowEvent out;
    switch (event.type) {
    case SDL_QUIT: out.kind = Kind::Close; break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out.kind = Kind::Close; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: out.kind = Kind::Redraw; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            sticks_->focusLost();
            out.kind = Kind::FocusLost;
            break;
        default: return;
        }
        break;
    case SDL_KEYDOWN:
        out.kind = Kind::KeyDown;
        out.press = keyPressOf(event.key.keysym);
        out.systemRepeat = event.key.repeat != 0;
        out.atMicros = clock_->nowMicros();
        break;
    case SDL_KEYUP:
        out.kind = Kind::KeyUp;
        out.press.key = physicalKeyOf(event.key.keysym.scancode, event.key.keysym.sym);
        break;
    case SDL_TEXTINPUT:
        out.kind = Kind::Text;
        out.text = event.text.text;
        break;
    case SDL_MOUSEMOTION:
        showPointer(true);
        if (!sticks_->handle(event, *window_))
            return;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (sticks_->handle(event, *window_))
            events.push_back(out);
        out.kind = Kind::Click;
        break;
    default:
        if (!sticks_->handle(event, *window_))
            return;
        break;
    }
    events.push_back(std::move(out));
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

bool SdlHost::pumpDue(std::int64_t nowMicros) const
{
    return displayTouched_ || nowMicros - std::max(lastPumpMicros_, quietUntilMicros_) >= pumpIntervalMicros ||
           nowMicros - lastPumpMicros_ >= pumpAtLeastMicros;
}

void SdlHost::collect(std::deque<window::WindowEvent>& events, bool mayHaveInput)
{
    if (const std::int64_t now = clock_->nowMicros(); mayHaveInput || pumpDue(now))
        pumpEvents(now);
    SDL_Event event;
    // Taken from the queue without asking the window system again.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        translate(event, events);
    if (signals_->terminated())
        throw ProgramEnd{0};
}

bool SdlHost::awaitEvents(std::deque<window::WindowEvent>& events)
{
    // Before each wait: a signal's wake-up may have been taken already.
    if (signals_->terminated())
        throw ProgramEnd{0};
    SDL_Event event;
    if (!SDL_WaitEvent(&event))
        return false;
    translate(event, events);
    return true;
}

std::int64_t SdlHost::wakeMicros(std::int64_t nowMicros, std::int64_t)
{
    return sticks_->controllerPresent() ? nowMicros + joystickPollMicros : INT64_MAX;
}

bool SdlHost::sleepFor(std::int64_t micros)
{
    const bool mayHaveInput = waiter_->sleep(clock_->realSpanMicros(micros)) || sticks_->controllerPresent();
    if (!mayHaveInput)
        quietUntilMicros_ = clock_->nowMicros();
    return mayHaveInput;
}

void SdlHost::freeze(window::PauseCause)
{
    clock_->freeze();
    window_->setPausedTitle(true);
}

void SdlHost::thaw()
{
    window_->setPausedTitle(false);
    clock_->thaw();
}

int SdlHost::readJoystickX() { return sticks_->readX(); }

bool SdlHost::joystickButtonDown() { return sticks_->buttonDown(); }

void SdlHost::forgetButtonPress() { sticks_->forgetPress(); }

void SdlHost::startTone(int divider, std::int64_t startMicros, std::int64_t durationMicros)
{
    audio_->start(divider, startMicros, durationMicros);
}

void SdlHost::stopTone() { audio_->stop(); }

bool SdlHost::reportWaitsForKey()
{
    // Without a real display nobody can read the report or dismiss it; standard
    // error has it already.
    const char* driver = SDL_GetCurrentVideoDriver();
    return !(driver && showsNothing(driver));
}

void SdlHost::showEndExplanation(std::string_view line)
{
    // A player started from the desktop's menu has no terminal to read why.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, window::windowTitle({}, false).c_str(), std::string(line).c_str(),
                             window_->handle());
}

void SdlHost::dropTypedKeys()
{
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

}  // namespace machine::sdl

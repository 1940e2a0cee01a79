/*
 * Turns SDL's joystick, controller and mouse events into one stick and one fire button. handle()
 * keeps the open devices, the active one and the state in input_ up to date; readX and buttonDown
 * then ask the active device how it stands now. With no device open, both fall back on the mouse
 * state in input_. A press seen by handle() is kept there for the next buttonDown.
 */
#include "machine/sdl/SdlSticks.h"

#include <algorithm>
#include <cstdlib>

#include "machine/sdl/SdlWindow.h"
#include "machine/window/StickMapping.h"

namespace machine::sdl {

namespace {
// A stick moved further than this from its centre makes its device the one
// that counts.
constexpr int activityThreshold = 8000;
}  // namespace

SdlSticks::SdlSticks() : available_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlSticks::~SdlSticks()
{
    for (const Device& d : devices_) {
        // A game controller owns the joystick got from it and closes it too, so only one of the
        // two is closed.
        if (d.controller)
            SDL_GameControllerClose(d.controller);
        else
            SDL_JoystickClose(d.joystick);
    }
    if (available_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlSticks::add(int deviceIndex)
{
    // A device index holds only until devices come or go, so the list is keyed by instance ID. The
    // ID is negative for a bad index, and a device already listed is not opened twice.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || std::any_of(devices_.begin(), devices_.end(), [id](const Device& d) { return d.id == id; }))
        return;
    Device device{id, nullptr, nullptr};
    if (SDL_IsGameController(deviceIndex)) {
        device.controller = SDL_GameControllerOpen(deviceIndex);
        device.joystick = device.controller ? SDL_GameControllerGetJoystick(device.controller) : nullptr;
    } else {
        device.joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (!device.joystick)
        return;
    devices_.push_back(device);
    active_ = id;  // the newest device is the one the player just reached for
}

void SdlSticks::remove(SDL_JoystickID id)
{
    auto it = std::find_if(devices_.begin(), devices_.end(), [id](const Device& d) { return d.id == id; });
    if (it == devices_.end())
        return;
    if (it->controller)
        SDL_GameControllerClose(it->controller);
    else
        SDL_JoystickClose(it->joystick);
    devices_.erase(it);
    // When the active device goes, the one plugged in longest takes over, or -1 when none is left.
    if (active_ == id)
        active_ = devices_.empty() ? -1 : devices_.front().id;
}

const SdlSticks::Device* SdlSticks::active() const
{
    for (const Device& d : devices_)
        if (d.id == active_)
            return &d;
    return devices_.empty() ? nullptr : &devices_.front();
}

bool SdlSticks::handle(const SDL_Event& event, const SdlWindow& window)
{
    switch (event.type) {
    // SDL gives a device index when a device is added, but an instance ID when it is removed.
    case SDL_JOYDEVICEADDED: add(event.jdevice.which); return false;
    case SDL_JOYDEVICEREMOVED: remove(event.jdevice.which); return false;
    case SDL_JOYAXISMOTION:
        // Any axis can make its device the active one, not only the axis that steers.
        if (std::abs(event.jaxis.value) > activityThreshold)
            active_ = event.jaxis.which;
        return movedToAnotherBand();
    case SDL_JOYBUTTONDOWN: {
        active_ = event.jbutton.which;
        const Device* d = active();
        // The event carries the raw joystick button number, which differs between controllers, so
        // the mapped A button is asked for instead.
        const bool fire = d && (d->controller ? SDL_GameControllerGetButton(d->controller, SDL_CONTROLLER_BUTTON_A)
                                              : event.jbutton.button == 0);
        if (fire)
            input_.pressed();
        return fire;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.windowID == window.id())
            input_.pointAt(window.screenXForWindowX(event.motion.x));
        return movedToAnotherBand();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT || event.button.windowID != window.id())
            return false;
        input_.pointAt(window.screenXForWindowX(event.button.x));
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        input_.pointerButton(down);
        // With a device plugged in, a click still updates the pointer's state but neither counts
        // as a press nor wakes the game.
        if (down && devices_.empty())
            input_.pressed();
        return down && devices_.empty();
    }
    default: return false;
    }
}

int SdlSticks::currentX() const
{
    const Device* d = active();
    if (!d)
        return input_.pointerCount();
    const int axis = d->controller ? SDL_GameControllerGetAxis(d->controller, SDL_CONTROLLER_AXIS_LEFTX)
                                   : SDL_JoystickGetAxis(d->joystick, 0);
    // SDL's axis runs from -32768 to 32767; it is turned into a count so that it compares with the
    // pointer's.
    return window::joystickCountForAxis(axis);
}

bool SdlSticks::movedToAnotherBand() const
{
    return input_.leavesBandRead(currentX());
}

int SdlSticks::readX()
{
    if (active())
        SDL_JoystickUpdate();  // the state as it is now, not as of the last wake-up
    return input_.read(currentX());
}

bool SdlSticks::buttonDown()
{
    // A press released again before the game looked still counts once: events
    // are taken once a wake-up, and a quick click must not be lost.
    const bool pressed = input_.takePress();
    const Device* d = active();
    if (!d)
        return input_.pointerButtonHeld() || pressed;
    SDL_JoystickUpdate();
    const bool held = d->controller ? SDL_GameControllerGetButton(d->controller, SDL_CONTROLLER_BUTTON_A) != 0
                                    : SDL_JoystickGetButton(d->joystick, 0) != 0;
    return held || pressed;
}

}  // namespace machine::sdl

#pragma once

#include <SDL.h>

#include <vector>

#include "machine/Host.h"
#include "machine/window/StickInput.h"

namespace machine::sdl {

class SdlWindow;

// Joystick A of the game port, as a modern desktop has it: the left stick
// and south face button of a game controller (or axis 0 and button 0 of a
// plain joystick), plugged in and out at will. With none plugged in, the
// mouse is the stick (window::StickInput), its left button the fire
// button, so that everyone can play in joystick mode.
class SdlSticks {
public:
    SdlSticks();
    ~SdlSticks();
    SdlSticks(const SdlSticks&) = delete;
    SdlSticks& operator=(const SdlSticks&) = delete;

    // Takes the devices', the mouse's and the window's events; returns
    // whether the event pressed button 1 or moved the stick into another
    // column's band than the game last read (either wakes a waiting game).
    bool handle(const SDL_Event& event, const SdlWindow& window);
    void focusLost() { input_.focusLost(); }
    // A press released again before the game looked no longer counts.
    void forgetPress() { input_.forgetPress(); }

    int readX();
    bool buttonDown();
    bool controllerPresent() const { return !devices_.empty(); }

private:
    struct Device {
        SDL_JoystickID id;
        SDL_GameController* controller;  // null for a plain joystick
        SDL_Joystick* joystick;
    };
    void add(int deviceIndex);
    void remove(SDL_JoystickID id);
    const Device* active() const;
    // The count as the last events left it, without asking the devices again.
    int currentX() const;
    bool movedToAnotherBand() const;

    bool available_;
    std::vector<Device> devices_;
    SDL_JoystickID active_ = -1;  // the device last used
    window::StickInput input_;  // the mouse, the press kept, what the game last read
};

}  // namespace machine::sdl

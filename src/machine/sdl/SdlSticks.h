#pragma once

#include <SDL.h>

#include <vector>

#include "machine/Host.h"
#include "machine/window/ButtonPress.h"

namespace machine::sdl {

class SdlWindow;

// Joystick A of the game port, as a modern desktop has it: the left stick
// and south face button of a game controller (or axis 0 and button 0 of a
// plain joystick), plugged in and out at will. With none plugged in, the
// mouse is the stick: pointing above a column selects it, and the left
// button is the fire button, so that everyone can play in joystick mode.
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
    void focusLost()
    {
        mouseButton_ = false;
        press_.forget();
    }
    // A press released again before the game looked no longer counts.
    void forgetPress() { press_.forget(); }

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
    double mouseScreenX_ = 160;    // the middle column until the pointer moves
    bool mouseButton_ = false;
    int lastReadX_ = joystickSilent;  // what readX gave the game last
    window::ButtonPress press_;  // button 1 went down since buttonDown last looked
};

}  // namespace machine::sdl

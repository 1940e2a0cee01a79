#pragma once

#include <SDL.h>

#include "machine/window/PhysicalKey.h"

namespace machine::sdl {

// SDL's description of a key going down in the window part's terms: SDL's
// scancodes are the USB keyboard usages, its keycodes the layout's
// characters.
window::PhysicalKey physicalKeyOf(SDL_Scancode scancode, SDL_Keycode keycode);
window::KeyPress keyPressOf(const SDL_Keysym& keysym);

}  // namespace machine::sdl

#pragma once

#include <SDL.h>

namespace machine::sdl {

// Whether the window system makes a window fullscreen when SDL asks it to.
// On X11 that is the window manager's job, and only one that says it
// supports the fullscreen state does it; without one, SDL would draw a
// desktop-sized picture into the window left as it was.
bool windowSystemDoesFullscreen(SDL_Window* window);

}  // namespace machine::sdl

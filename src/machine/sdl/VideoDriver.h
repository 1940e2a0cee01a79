#pragma once

#include <string_view>

namespace machine::sdl {

// SDL's video drivers that show nothing to anyone: for tests and runs
// without a display.
inline bool showsNothing(std::string_view driver) { return driver == "dummy" || driver == "offscreen"; }

// Whether SDL fell back on such a driver by itself because it found no
// display (requestedDriver is SDL_VIDEODRIVER, null when unset): a game in a
// window that nobody sees would wait for a key for ever.
inline bool foundNoDisplay(std::string_view driver, const char* requestedDriver)
{
    return showsNothing(driver) && (!requestedDriver || !*requestedDriver);
}

}  // namespace machine::sdl

#pragma once

#include <SDL.h>

#include <cstdint>

namespace machine::sdl {

// Monotonic microseconds from SDL's performance counter, split so that the
// product never overflows however long the program runs.
class SdlClock {
public:
    SdlClock() : origin_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

    std::int64_t nowMicros() const
    {
        const Uint64 ticks = SDL_GetPerformanceCounter() - origin_;
        return static_cast<std::int64_t>(ticks / frequency_ * 1000000 + ticks % frequency_ * 1000000 / frequency_);
    }

private:
    Uint64 origin_;
    Uint64 frequency_;
};

}  // namespace machine::sdl

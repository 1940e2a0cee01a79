#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>

#include "machine/window/FrozenTime.h"

namespace machine::sdl {

// Monotonic microseconds from SDL's performance counter, split so that the
// product never overflows however long the program runs. The Pause key
// freezes it: the game, its pacing and the audio thread all read their time
// here, so they stop and go on together. A test may let it run some times
// faster than real time, so that a session of many seconds takes few.
class SdlClock {
public:
    explicit SdlClock(int speed = 1)
        : origin_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()), speed_(speed)
    {
    }

    std::int64_t nowMicros() const
    {
        std::lock_guard lock(mutex_);
        return time_.gameMicros(realMicros());
    }

    std::int64_t pausedMicros() const
    {
        std::lock_guard lock(mutex_);
        return time_.frozenMicros(realMicros());
    }

    void freeze()
    {
        std::lock_guard lock(mutex_);
        time_.freeze(realMicros());
    }
    void thaw()
    {
        std::lock_guard lock(mutex_);
        time_.thaw(realMicros());
    }
    // The real time that a span of this clock's takes.
    std::int64_t realSpanMicros(std::int64_t micros) const { return micros / speed_; }

private:
    std::int64_t realMicros() const
    {
        const Uint64 ticks = SDL_GetPerformanceCounter() - origin_;
        return speed_ *
               static_cast<std::int64_t>(ticks / frequency_ * 1000000 + ticks % frequency_ * 1000000 / frequency_);
    }

    Uint64 origin_;
    Uint64 frequency_;
    int speed_;
    mutable std::mutex mutex_;  // the audio thread reads the time too
    window::FrozenTime time_;
};

}  // namespace machine::sdl

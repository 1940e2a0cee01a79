#pragma once

#include <cstdint>

namespace machine::window {

// The game's time on a clock that the Pause key can stop: the real time less
// every span spent frozen, and while frozen the moment it froze. After a pause
// the game's time goes on from where it stopped, so no wait of the game is
// shortened and no ship moves for the time the player was away. Plain
// arithmetic; whoever shares it between threads locks around it.
class FrozenTime {
public:
    std::int64_t gameMicros(std::int64_t realMicros) const
    {
        return frozen_ ? frozenAt_ : realMicros - frozenTotal_;
    }
    bool frozen() const { return frozen_; }
    // The real time spent frozen so far, the span going on included.
    std::int64_t frozenMicros(std::int64_t realMicros) const
    {
        return frozen_ ? realMicros - frozenAt_ : frozenTotal_;
    }

    // Both do nothing when the clock already is in the state asked for.
    void freeze(std::int64_t realMicros)
    {
        if (frozen_)
            return;
        frozenAt_ = gameMicros(realMicros);
        frozen_ = true;
    }
    void thaw(std::int64_t realMicros)
    {
        if (!frozen_)
            return;
        frozenTotal_ = realMicros - frozenAt_;
        frozen_ = false;
    }

private:
    bool frozen_ = false;
    std::int64_t frozenAt_ = 0;     // game time at which the clock stopped
    std::int64_t frozenTotal_ = 0;  // real time minus game time while running
};

}  // namespace machine::window

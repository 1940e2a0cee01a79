#include <algorithm>

#include "machine/Machine.h"
#include "machine/Pacing.h"

namespace machine {

void Machine::sleepUntil(std::int64_t deadlineMicros)
{
    host_.present(screen_, colors_);
    host_.waitUntil(deadlineMicros, keys_);
}

void Machine::sleepThrough(std::int64_t deadlineMicros)
{
    if (host_.nowMicros() >= deadlineMicros)
        return;
    while (host_.nowMicros() < deadlineMicros)
        sleepUntil(deadlineMicros);
    // The next play-loop pass is timed from the wait's deadline, not from the
    // moment this thread woke, so that waking late does not slow the game.
    waitEndMicros_ = std::max(waitEndMicros_, deadlineMicros);
}

void Machine::pause(int count)
{
    if (count > 0)
        sleepThrough(host_.nowMicros() + count * pacing::pauseCountMicros);
}

void Machine::scoreDelay() { sleepThrough(host_.nowMicros() + pacing::scoreDelayMicros); }

void Machine::idle()
{
    sleepUntil(host_.nowMicros() + pacing::idleMicros);
    waitEndMicros_ = host_.nowMicros();
}

void Machine::endPass()
{
    // A pass lasts passMicros after the previous one ended or after the last
    // wait within it (a pause, a tone, the screens before the game): time
    // spent waiting is never made up by running later passes faster.
    const std::int64_t now = host_.nowMicros();
    std::int64_t deadline = std::max(passEndMicros_, waitEndMicros_) + pacing::passMicros;
    if (now - deadline > pacing::catchUpMicros)
        deadline = now;
    passEndMicros_ = deadline;
    if (deadline <= now || deadline <= batchUntilMicros_)
        return;
    // A key wakes the sleep, but the pass still ends at its deadline: typing
    // must not make the ships faster. The key waits in the buffer.
    while (host_.nowMicros() < deadline)
        sleepUntil(deadline);
    // Passes due before the next display refresh run at once, to save wake-ups.
    batchUntilMicros_ = host_.nowMicros() + host_.refreshMicros();
}

}  // namespace machine

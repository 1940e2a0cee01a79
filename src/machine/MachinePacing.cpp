#include <algorithm>

#include "machine/Machine.h"
#include "machine/Pacing.h"

namespace machine {

void Machine::presentIfChanged()
{
    // Most waits of a game follow passes that drew nothing; the host need not
    // compare the whole screen to find that out.
    if (!screenChanged_)
        return;
    screenChanged_ = false;
    host_.present(screen_, colors_);
}

void Machine::sleepUntil(std::int64_t deadlineMicros)
{
    presentIfChanged();
    host_.waitUntil(deadlineMicros, *input_);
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
    if (count <= 0)
        return;
    const std::int64_t start = host_.nowMicros();
    sleepThrough(start + count * pacing::pauseCountMicros);
    if (trace_)
        trace_->pause(count, start, host_.nowMicros());
}

void Machine::scoreDelay()
{
    const std::int64_t start = host_.nowMicros();
    sleepThrough(start + pacing::scoreDelayMicros);
    if (trace_)
        trace_->scoreDelay(start, host_.nowMicros());
}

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
    if (deadline > now && deadline > batchUntilMicros_) {
        // A waiting key is answered as soon as its pass is due within one
        // display refresh, as passes are after any wake-up, so that its
        // answer is on the next frame. The schedule of deadlines stays as it
        // is: typing never makes the ships faster.
        const std::int64_t refresh = host_.refreshMicros();
        for (;;) {
            const std::int64_t wake = keys_.empty() ? deadline : deadline - refresh;
            if (host_.nowMicros() >= wake)
                break;
            sleepUntil(wake);
        }
        // Passes due before the next display refresh run at once, to save wake-ups.
        batchUntilMicros_ = host_.nowMicros() + refresh;
    }
    if (trace_)
        trace_->passEnd(host_.nowMicros());
}

}  // namespace machine

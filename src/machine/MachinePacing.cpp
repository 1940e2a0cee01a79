#include "machine/Machine.h"
#include "machine/Pacing.h"
#include "machine/Trace.h"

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
    if (host_.nowMicros() < deadlineMicros)
        schedule_.inputCame = true;
}

void Machine::sleepThrough(std::int64_t deadlineMicros)
{
    if (host_.nowMicros() >= deadlineMicros)
        return;
    while (host_.nowMicros() < deadlineMicros)
        sleepUntil(deadlineMicros);
    // The next play-loop pass is timed from the wait's deadline, not from the
    // moment this thread woke, so that waking late does not slow the game.
    waitEnded(schedule_, deadlineMicros);
}

std::int64_t Machine::gameNowMicros()
{
    return runsBehind(schedule_) ? schedule_.behindNowMicros : host_.nowMicros();
}

void Machine::pause(int count)
{
    if (count <= 0)
        return;
    const std::int64_t start = gameNowMicros();
    const std::int64_t end = start + count * pacing::pauseCountMicros;
    if (!pauseWentBy(schedule_, start, end))
        sleepThrough(end);
    if (trace_)
        trace_->pause(count, start, gameNowMicros());
}

void Machine::scoreDelay()
{
    const std::int64_t start = host_.nowMicros();
    sleepThrough(start + pacing::scoreDelayMicros);
    if (trace_)
        trace_->scoreDelay(start, host_.nowMicros());
}

void Machine::sleepBetweenPolls()
{
    sleepUntil(host_.nowMicros() + pacing::longestPollSleepMicros);
    pollSleepEnded(schedule_, host_.nowMicros());
}

void Machine::endPassBehind(const PassEnd& end)
{
    // The next pass runs at once; the trace stamps this one with its
    // scheduled end.
    if (trace_)
        trace_->passEnd(end.deadlineMicros);
}

void Machine::endPass()
{
    PassEnd end = closePass(schedule_);
    if (runsBehind(schedule_)) {
        if (nextPassRunsBehind(schedule_, end))
            return endPassBehind(end);
    } else {
        keepToSchedule(schedule_, end, host_.nowMicros());
    }
    if (end.idlePasses > 0 && end.readAllInput && host_.sleepsThroughIdlePasses()) {
        if (auto wake = idleSleepEnd(schedule_, end, !keys_.empty() || keys_.breakPending())) {
            sleepUntil(*wake);
            // Woken early by input, or at the first pass that may do something.
            if (idleSleepEnded(schedule_, end, host_.nowMicros()))
                return endPassBehind(end);
        }
    }
    const std::int64_t now = host_.nowMicros();
    if (waitsForDeadline(schedule_, end, now)) {
        const std::int64_t refresh = host_.passBatchMicros();
        for (;;) {
            const std::int64_t wake = passWakeMicros(end, refresh, !keys_.empty());
            if (host_.nowMicros() >= wake)
                break;
            sleepUntil(wake);
        }
        passWaitEnded(schedule_, host_.nowMicros(), refresh);
    }
    schedule_.inputCame = false;
    if (trace_)
        trace_->passEnd(host_.nowMicros());
}

}  // namespace machine

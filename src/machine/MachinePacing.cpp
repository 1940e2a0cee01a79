#include <algorithm>
#include <utility>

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
    if (host_.nowMicros() < deadlineMicros)
        inputCame_ = true;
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

std::int64_t Machine::gameNowMicros() { return catchingUp() ? catchUpMicros_ : host_.nowMicros(); }

void Machine::pause(int count)
{
    if (count <= 0)
        return;
    const std::int64_t start = gameNowMicros();
    const std::int64_t deadline = start + count * pacing::pauseCountMicros;
    passPauseMicros_ += deadline - start;
    if (catchingUp() && deadline < holdUntilMicros_) {
        // This pause went by while the Machine slept.
        catchUpMicros_ = deadline;
        waitEndMicros_ = std::max(waitEndMicros_, deadline);
    } else {
        if (catchingUp()) {
            catchUpMicros_ = holdUntilMicros_;  // the rest of the pass is on time
            waitEndMicros_ = std::max(waitEndMicros_, deadline);
        }
        sleepThrough(deadline);
    }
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

void Machine::idle()
{
    sleepUntil(host_.nowMicros() + pacing::idleMicros);
    waitEndMicros_ = host_.nowMicros();
}

bool Machine::sleepThroughIdlePasses(std::int64_t nextPassMicros, int passes, std::int64_t passMicros)
{
    // A waiting key, a held button or input that came during a wait of this
    // pass (after the button was read, say) is input already there.
    if (!host_.sleepsThroughIdlePasses() || inputCame_ || !keys_.empty() || keys_.breakPending() ||
        heldButtonDown_)
        return false;
    const std::int64_t wake = std::min(nextPassMicros + passes * passMicros, idleUntilMicros_);
    if (wake <= nextPassMicros)
        return false;
    sleepUntil(wake);
    // Woken early by input, or at the first pass that may do something.
    holdUntilMicros_ = host_.nowMicros();
    if (nextPassMicros < holdUntilMicros_) {
        catchUpMicros_ = nextPassMicros;
        return true;
    }
    catchUpMicros_ = holdUntilMicros_;  // input came before the next pass was due
    return false;
}

void Machine::endPassBehind(std::int64_t deadline)
{
    // The next pass runs at once, behind its time; the trace stamps this one
    // with its scheduled end.
    passBegunBehind_ = true;
    if (trace_)
        trace_->passEnd(deadline);
}

void Machine::endPass()
{
    // The passes promised idle are as long as this one was if it was one
    // (in joystick mode they pause); else as long as a pass can be, so that
    // the sleep ends no later than the first pass that may do something.
    const int idleAhead = std::exchange(idlePassesAhead_, 0);
    const bool wasIdle = std::exchange(passPromisedIdle_, idleAhead > 0);
    const std::int64_t idlePassMicros = pacing::passMicros + (wasIdle ? passPauseMicros_ : 0);
    passPauseMicros_ = 0;
    // A pass that began behind read some input as it was before the sleep:
    // the input that ended the sleep is seen only by the passes after it.
    // One that read no joystick (a descent step) leaves the stick and the
    // button as an earlier pass found them, if the game uses them.
    const bool readAllInput = !std::exchange(passBegunBehind_, false) &&
                              (wasIdle || !joystickInUse_ || std::exchange(passReadJoystick_, false));
    passReadJoystick_ = false;

    // A pass lasts passMicros after the previous one ended or after the last
    // wait within it (a pause, a tone, the screens before the game): time
    // spent waiting is never made up by running later passes faster.
    std::int64_t deadline = std::max(passEndMicros_, waitEndMicros_) + pacing::passMicros;
    if (catchingUp()) {
        // Passes that went by during an idle sleep run one after the other,
        // each on its own schedule; none of them is dropped.
        passEndMicros_ = deadline;
        if (idleAhead > 0 && deadline < holdUntilMicros_ && deadline < idleUntilMicros_) {
            catchUpMicros_ = deadline;
            endPassBehind(deadline);
            return;
        }
        catchUpMicros_ = holdUntilMicros_;
    } else {
        const std::int64_t now = host_.nowMicros();
        if (now - deadline > pacing::catchUpMicros)
            deadline = now;
        passEndMicros_ = deadline;
    }
    if (idleAhead > 0 && readAllInput && sleepThroughIdlePasses(deadline, idleAhead, idlePassMicros)) {
        inputCame_ = false;
        endPassBehind(deadline);
        return;
    }
    const std::int64_t now = host_.nowMicros();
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
    inputCame_ = false;
    if (trace_)
        trace_->passEnd(host_.nowMicros());
}

}  // namespace machine

#include "machine/PassSchedule.h"

#include <algorithm>
#include <utility>

#include "machine/Pacing.h"

namespace machine {

namespace {

void beginBehind(PassSchedule& schedule, std::int64_t scheduledMicros)
{
    schedule.behindNowMicros = scheduledMicros;
    schedule.passBegunBehind = true;
}

}  // namespace

void promiseIdlePasses(PassSchedule& schedule, int passes, std::int64_t untilMicros)
{
    schedule.idlePassesPromised = std::max(passes, 0);
    schedule.idleUntilMicros = untilMicros;
}

void stickRead(PassSchedule& schedule, int countX)
{
    schedule.heldStickX = countX;
    schedule.stickInUse = schedule.passReadStick = true;
}

void buttonRead(PassSchedule& schedule, bool down)
{
    schedule.heldButtonDown = down;
    schedule.stickInUse = true;
}

void waitEnded(PassSchedule& schedule, std::int64_t endMicros)
{
    schedule.waitEndMicros = std::max(schedule.waitEndMicros, endMicros);
}

void pollSleepEnded(PassSchedule& schedule, std::int64_t nowMicros) { schedule.waitEndMicros = nowMicros; }

bool pauseWentBy(PassSchedule& schedule, std::int64_t startMicros, std::int64_t endMicros)
{
    schedule.passPauseMicros += endMicros - startMicros;
    if (!runsBehind(schedule))
        return false;
    waitEnded(schedule, endMicros);
    if (endMicros < schedule.sleepEndMicros) {
        schedule.behindNowMicros = endMicros;
        return true;
    }
    schedule.behindNowMicros = schedule.sleepEndMicros;  // the rest of the pass is on time
    return false;
}

PassEnd closePass(PassSchedule& schedule)
{
    PassEnd end;
    end.idlePasses = std::exchange(schedule.idlePassesPromised, 0);
    // The passes promised idle are as long as this one was if it was one (in
    // joystick mode they pause); else as short as a pass can be, so that the
    // sleep ends no later than the first pass that may do something.
    const bool wasIdle = std::exchange(schedule.passPromisedIdle, end.idlePasses > 0);
    end.idlePassMicros = pacing::passMicros + (wasIdle ? schedule.passPauseMicros : 0);
    schedule.passPauseMicros = 0;
    // A pass that began behind read some input as it was before the sleep:
    // the input that ended the sleep is seen only by the passes after it.
    // One that read no stick (a descent step) leaves the stick and the
    // button as an earlier pass found them, if the game uses them.
    end.readAllInput = !schedule.passBegunBehind && (wasIdle || !schedule.stickInUse || schedule.passReadStick);
    schedule.passBegunBehind = false;
    schedule.passReadStick = false;
    // Time spent waiting is never made up by running later passes faster.
    end.deadlineMicros = std::max(schedule.passEndMicros, schedule.waitEndMicros) + pacing::passMicros;
    return end;
}

bool nextPassRunsBehind(PassSchedule& schedule, const PassEnd& end)
{
    // Passes that went by during an idle sleep run one after the other, each
    // on its own schedule; none of them is dropped.
    schedule.passEndMicros = end.deadlineMicros;
    if (end.idlePasses > 0 && end.deadlineMicros < schedule.sleepEndMicros &&
        end.deadlineMicros < schedule.idleUntilMicros) {
        beginBehind(schedule, end.deadlineMicros);
        return true;
    }
    schedule.behindNowMicros = schedule.sleepEndMicros;
    return false;
}

void keepToSchedule(PassSchedule& schedule, PassEnd& end, std::int64_t nowMicros)
{
    if (nowMicros - end.deadlineMicros > pacing::longestCatchUpMicros)
        end.deadlineMicros = nowMicros;
    schedule.passEndMicros = end.deadlineMicros;
}

std::optional<std::int64_t> idleSleepEnd(const PassSchedule& schedule, const PassEnd& end, bool keysWaiting)
{
    // Input that came during a wait of this pass (after the button was read,
    // say), a waiting key or a held button is input already there.
    if (end.idlePasses <= 0 || !end.readAllInput || schedule.inputCame || keysWaiting || schedule.heldButtonDown)
        return std::nullopt;
    const std::int64_t wake =
        std::min(end.deadlineMicros + end.idlePasses * end.idlePassMicros, schedule.idleUntilMicros);
    if (wake <= end.deadlineMicros)
        return std::nullopt;
    return wake;
}

bool idleSleepEnded(PassSchedule& schedule, const PassEnd& end, std::int64_t nowMicros)
{
    schedule.sleepEndMicros = nowMicros;
    if (end.deadlineMicros < nowMicros) {
        beginBehind(schedule, end.deadlineMicros);
        schedule.inputCame = false;
        return true;
    }
    schedule.behindNowMicros = nowMicros;  // input came before the next pass was due
    return false;
}

bool waitsForDeadline(const PassSchedule& schedule, const PassEnd& end, std::int64_t nowMicros)
{
    return end.deadlineMicros > nowMicros && end.deadlineMicros > schedule.batchUntilMicros;
}

std::int64_t passWakeMicros(const PassEnd& end, std::int64_t batchMicros, bool keysWaiting)
{
    return keysWaiting ? end.deadlineMicros - batchMicros : end.deadlineMicros;
}

void passWaitEnded(PassSchedule& schedule, std::int64_t nowMicros, std::int64_t batchMicros)
{
    schedule.batchUntilMicros = nowMicros + batchMicros;
}

}  // namespace machine

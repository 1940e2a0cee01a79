#pragma once

#include <cstdint>
#include <optional>

#include "machine/Host.h"

namespace machine {

// When the play loop's passes are due, and what a pass that runs behind its
// time may see. The Machine asks the host for the time and sleeps; these
// functions decide until when, so that the schedule is tested on numbers.
//
// A pass lasts passMicros after the previous one ended or after the last
// wait within it. The play loop may promise that the passes after this one
// are idle: they only count themselves unless input comes. A host with a
// display then sleeps through them at once, and after waking the Machine runs
// the passes that went by behind their time, one after the other, each on its
// scheduled time, and none of them sees the input that woke it.
struct PassSchedule {
    std::int64_t passEndMicros = 0;   // the scheduled end of the previous pass
    std::int64_t waitEndMicros = 0;   // the end of the last wait since then (a pause, a tone, a screen)
    std::int64_t batchUntilMicros = 0;  // passes due before this run without sleeping

    // The play loop's promise for the passes after the one running now.
    int idlePassesPromised = 0;
    std::int64_t idleUntilMicros = 0;  // on the host's clock: where the clock reaches the promise's limit

    // The pass running now.
    bool passPromisedIdle = false;
    std::int64_t passPauseMicros = 0;  // the length of its pauses
    bool inputCame = false;            // one of its waits ended early
    bool passBegunBehind = false;      // it began after its time
    bool passReadStick = false;        // it measured the stick

    // After an idle sleep that ended at sleepEndMicros, the passes due before
    // that run behind; behindNowMicros is the scheduled time of the one
    // running now. It equals sleepEndMicros once the game is on time again.
    std::int64_t behindNowMicros = 0;
    std::int64_t sleepEndMicros = 0;

    // The stick and the button as the last pass on time read them.
    int heldStickX = joystickSilent;
    bool heldButtonDown = false;
    bool stickInUse = false;  // the game has read the stick or the button
};

// Whether the pass running now went by during an idle sleep.
inline bool runsBehind(const PassSchedule& schedule) { return schedule.behindNowMicros < schedule.sleepEndMicros; }

// The passes after the pass running now only count themselves unless input
// comes or the host's clock reaches untilMicros; it holds for the next pass end.
void promiseIdlePasses(PassSchedule& schedule, int passes, std::int64_t untilMicros);

// What a read of the stick or the button found, in a pass that runs on time.
void stickRead(PassSchedule& schedule, int countX);
void buttonRead(PassSchedule& schedule, bool down);

// A wait outside the passes' own deadlines that lasted until endMicros (a
// pause, a tone, the score screen's delay): the next pass is timed from it.
void waitEnded(PassSchedule& schedule, std::int64_t endMicros);
// A screen's sleep between polls for a key that ended at nowMicros.
void pollSleepEnded(PassSchedule& schedule, std::int64_t nowMicros);

// A pause of the game from startMicros to endMicros. Returns whether it went
// by during an idle sleep; else the Machine sleeps until its end, and the
// pass is on time from then on.
bool pauseWentBy(PassSchedule& schedule, std::int64_t startMicros, std::int64_t endMicros);

// The end of the pass running now, as closePass finds it. A function below
// that answers that the next pass runs behind has ended the pass.
struct PassEnd {
    std::int64_t deadlineMicros = 0;
    int idlePasses = 0;              // promised idle after it
    std::int64_t idlePassMicros = 0;  // the length of each of them
    // It read the input as it is now, so that a sleep through the passes
    // after it misses nothing.
    bool readAllInput = false;
};

// Closes the pass running now: its deadline, and the promise for the passes
// after it. The next pass begins on time unless a function below says otherwise.
PassEnd closePass(PassSchedule& schedule);

// For a pass that ran behind: whether the next pass too went by during the
// sleep and runs at once, behind its time.
bool nextPassRunsBehind(PassSchedule& schedule, const PassEnd& end);

// For a pass that ran on time, at nowMicros: a deadline further behind than
// pacing::longestCatchUpMicros moves to now, the lost time dropped.
void keepToSchedule(PassSchedule& schedule, PassEnd& end, std::int64_t nowMicros);

// Until when the Machine may sleep through the promised idle passes (the
// first pass that may do something, or the promise's limit), or nothing when
// there is nothing to sleep through or input is already there. keysWaiting:
// a key or Ctrl-Break waits in the buffer.
std::optional<std::int64_t> idleSleepEnd(const PassSchedule& schedule, const PassEnd& end, bool keysWaiting);

// The idle sleep ended at nowMicros, by input or at its end. Returns whether
// the next pass went by during it and runs at once, behind its time.
bool idleSleepEnded(PassSchedule& schedule, const PassEnd& end, std::int64_t nowMicros);

// A pass that ran on time ending at nowMicros: whether the Machine waits for
// its deadline, or the next pass runs in the batch of this refresh.
bool waitsForDeadline(const PassSchedule& schedule, const PassEnd& end, std::int64_t nowMicros);

// When the Machine wakes for the next pass: at the deadline, or one host's
// batch (Host::passBatchMicros) before it when a key waits, so that the key's answer is on the next
// frame. The schedule of deadlines stays as it is.
std::int64_t passWakeMicros(const PassEnd& end, std::int64_t batchMicros, bool keysWaiting);

// The Machine woke for the next pass at nowMicros: the passes due within one
// batch from now run without sleeping.
void passWaitEnded(PassSchedule& schedule, std::int64_t nowMicros, std::int64_t batchMicros);

}  // namespace machine

#include <algorithm>

#include "machine/ErrorMessages.h"
#include "machine/Machine.h"
#include "machine/Pacing.h"
#include "machine/Trace.h"

namespace machine {

void Machine::playTone(int frequency, int durationTicks, CallSite where)
{
    // Below 37 Hz the PC timer's divider no longer fits in 16 bits.
    if (frequency < 37 || durationTicks < 0 || durationTicks >= 65536)
        stopWithError(errors::illegalFunctionCall, where);
    const int units = std::min(durationTicks * pacing::toneUnitsPerTick, pacing::toneUnitsMax);
    if (units == 0) {
        host_.stopTone();
        toneEndMicros_ = std::min(toneEndMicros_, host_.nowMicros());
        return;
    }

    // A tone still sounding plays to its end, and the new one follows it
    // without a gap, however late this thread wakes from the wait.
    const bool follows = host_.nowMicros() < toneEndMicros_;
    sleepThrough(toneEndMicros_);
    host_.pumpInput(*input_);
    if (keys_.takeBreak()) {
        newLine();
        printText("*Break*", NewLine::Yes);
        endWithReport("*Break*", 0, KeepReport::No);
    }
    const std::int64_t start = follows ? toneEndMicros_ : host_.nowMicros();
    const std::int64_t length = pacing::toneUnitsMicros(units);
    const int divider = static_cast<int>(pacing::timerHz / frequency);
    host_.startTone(divider, start, length);
    if (trace_)
        trace_->tone(divider, start, length);
    toneEndMicros_ = start + length;
}

}  // namespace machine

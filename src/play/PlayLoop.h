#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"
#include "play/PassResult.h"

namespace play {

// Entered at the start of a wave and after every hit: in joystick mode a new
// target answer, the sum of a random column's ship; no miss pending.
void loopEntry(machine::Machine& machine, GameRecords& records);

// One pass of the play loop: the time-up test, the tick, then a descent step
// or the controls, once. It does not wait for the pass's deadline.
PassResult runPass(machine::Machine& machine, GameRecords& records, char* answerKey = nullptr);

// Tells the machine, after a pass that handed over to the next one, how many
// passes only count themselves unless input comes: those before the next
// descent step, while the clock is short of the end of the run time.
void promiseIdlePasses(machine::Machine& machine, const GameRecords& records);

}  // namespace play

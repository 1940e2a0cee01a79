#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"
#include "play/PassResult.h"

namespace play {

// Moves one ship down a row: the missed one if a miss is pending, else the
// next column in turn. A ship leaving row 13 crashes: Crash, else Next.
PassResult descendStep(machine::Machine& machine, GameRecords& records);

// The crash at the launcher with ten tones; every ship is cleared from the
// field and the next wave set-up follows without clearing the screen.
void crashShip(machine::Machine& machine, GameRecords& records);

}  // namespace play

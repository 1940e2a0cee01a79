#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"
#include "play/PassResult.h"

namespace play {

// A shot straight up from the launcher at the ship of its column: costs 15
// ticks, shows and removes the laser, then Hit or Miss by the answer.
PassResult fireLaser(machine::Machine& machine, GameRecords& records);

// The ship explodes with three tones, a new ship takes its place at the top,
// the hit counter goes up. The loop entry follows.
PassResult handleHit(machine::Machine& machine, GameRecords& records);

// The miss counter goes up and the missed ship is made to descend on the next pass.
PassResult handleMiss(machine::Machine& machine, GameRecords& records);

}  // namespace play

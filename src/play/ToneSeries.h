#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"

namespace play {

// The tones of an explosion or a crash: each a short tone and a pause that
// runs while it sounds, so that the next one follows the end of the last.
void playToneSeries(machine::Machine& machine, const TuningValues& tuning, int count);

}  // namespace play

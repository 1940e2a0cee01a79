#pragma once

#include <string>

#include "flow/RunRecords.h"

namespace app {

// The records of a run as one line of key=value pairs, for scripts and bug
// reports: screen, wave, hits, misses, tick, launcher, answer, rows, sums,
// skill, range, minutes, joystick, lowHits, highHits, lowMisses, highMisses.
std::string stateDump(const flow::RunRecords& records);

}  // namespace app

#pragma once

#include <string>

#include "flow/RunRecords.h"
#include "machine/Screen.h"

namespace app {

// The records of a run as one line of key=value pairs, for scripts and bug
// reports: screen, wave, hits, misses, tick, launcher, answer, rows, sums,
// skill, range, minutes, joystick, lowHits, highHits, lowMisses, highMisses,
// and hash, the machine::screenHash of the picture shown.
std::string stateDump(const flow::RunRecords& records, const machine::Screen& screen, machine::Colors colors);

}  // namespace app

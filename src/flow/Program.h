#pragma once

#include "flow/RunRecords.h"
#include "machine/Machine.h"
#include "play/Play.h"

namespace flow {

// Start-up: the graphics screen, the tables and key maps, the settings, the
// images of IMAGES.DAT under the two loading pictures, the first score records.
void runStartup(machine::Machine& machine, RunRecords& records);

// Start-up, then the loop of screens: title, game, score screen, options menu.
// Never returns: the program ends by machine::ProgramEnd.
[[noreturn]] void runProgram(machine::Machine& machine, RunRecords& records,
                             play::PassObserver* observer = nullptr);

}  // namespace flow

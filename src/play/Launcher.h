#pragma once

#include "flow/RunRecords.h"
#include "machine/Machine.h"

namespace play {

// Puts the launcher at launcherColumn unless its presence pixel shows it is
// there already (clearing the box of the column it stood in), shows the
// answer under it and makes the next digit start a new answer.
void drawLauncher(machine::Machine& machine, flow::RunRecords& records);

// The answer at width 2 under the launcher's column.
void showAnswer(machine::Machine& machine, const flow::RunRecords& records);

}  // namespace play

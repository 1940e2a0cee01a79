#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"

namespace play {

// Puts the launcher at launcherColumn unless its presence pixel shows it is
// there already (clearing the box of the column it stood in), shows the
// answer under it and makes the next digit start a new answer.
void drawLauncher(machine::Machine& machine, GameRecords& records);

// The answer at width 2 under the launcher's column.
void showAnswer(machine::Machine& machine, const GameTables& tables, const GameState& game);

}  // namespace play

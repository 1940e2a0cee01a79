#pragma once

#include "flow/RunRecords.h"
#include "machine/Machine.h"

namespace flow {

// Each screen runs until the player leaves it and returns the screen that follows.

// The title picture and its wait: the options menu on Ctrl-P, else a game.
ScreenId titleScreen(machine::Machine& machine, RunRecords& records);

// The records brought up to date and shown after a game: the options menu on
// Ctrl-P, else the next game.
ScreenId scoreScreen(machine::Machine& machine, RunRecords& records);

// Shows and changes the settings; always returns to the title.
ScreenId optionsMenu(machine::Machine& machine, RunRecords& records);

// The lowest and highest values of the run, with the game just played counted in.
void updateScoreRecords(ScoreRecords& scores, const play::GameState& game);

}  // namespace flow

#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"

namespace play {

enum class WaveStart { Play, GameOver };

// A game ends after its third crash.
inline constexpr int wavesPerGame = 3;

// A new game: the clock back to midnight, the counters to 0, the end minute.
void startGame(machine::Machine& machine, GameState& game, const GameSettings& settings);

// The wave set-up: counts the wave (the one after the third ends the game),
// makes the five problems, draws the field when no crash left one, the ships
// and the launcher in a random column.
WaveStart startWave(machine::Machine& machine, GameRecords& records);

// New random addends for the column's ship, their texts and sum, row 1. Draws nothing.
void makeProblem(machine::Machine& machine, const GameSettings& settings, ColumnState& column);

// The column's ship at row 1 with its two addends, drawn with exclusive-or onto an empty box.
void drawShipAtTop(machine::Machine& machine, const GameRecords& records, int column);

// A column 1..5 from one random number.
int randomColumn(machine::Machine& machine);

}  // namespace play

#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"
#include "play/PassResult.h"

namespace play {

// How a game ended.
enum class GameEnd {
    ScoreScreen,   // third crash, run time over, or T
    LeaveProgram,  // Ctrl-C
};

// One play-loop pass as an observer sees it: what it came to, and the game
// and the ships as the pass found them. A shot's column and answer stay in the
// records after it; the problem it was fired at is only in columnsBefore, as a
// hit puts a new one in its place.
struct PassView {
    PassResult result = PassResult::Next;
    GameState gameBefore{};
    Columns columnsBefore{};
    char answerKey = 0;  // the answer key it acted on (Controls.h), 0 for none
};

// Sees the records after every play-loop pass, before the loop acts on its
// result: for the soak, the scenario tests and the practice journal.
class PassObserver {
public:
    virtual void afterPass(const GameRecords& records, const PassView& pass) = 0;

protected:
    ~PassObserver() = default;
};

// One whole game: its start, up to three waves and their play loop.
GameEnd playGame(machine::Machine& machine, GameRecords& records, PassObserver* observer = nullptr);

}  // namespace play

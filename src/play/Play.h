#pragma once

#include "flow/RunRecords.h"
#include "machine/Machine.h"

namespace play {

// How a game ended.
enum class GameEnd {
    ScoreScreen,   // third crash, run time over, or T
    LeaveProgram,  // Ctrl-C
};

// Sees the records after every play-loop pass: for the soak and scenario tests.
class PassObserver {
public:
    virtual void afterPass(const flow::RunRecords& records) = 0;

protected:
    ~PassObserver() = default;
};

// One whole game: its start, up to three waves and their play loop.
GameEnd playGame(machine::Machine& machine, flow::RunRecords& records, PassObserver* observer = nullptr);

}  // namespace play

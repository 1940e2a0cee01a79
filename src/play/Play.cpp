#include "play/Play.h"

#include "play/GameSetup.h"
#include "play/PlayLoop.h"

namespace play {

namespace {

enum class WaveEnd { Crash, ScoreScreen, LeaveProgram };

// One pass, shown to the observer if there is one; the records before it are
// copied only then.
PassResult observedPass(machine::Machine& machine, GameRecords& records, PassObserver* observer)
{
    if (observer == nullptr)
        return runPass(machine, records);
    PassView pass{PassResult::Next, records.game, records.columns};
    pass.result = runPass(machine, records, &pass.answerKey);
    observer->afterPass(records, pass);
    return pass.result;
}

// The passes of one wave, from its loop entry until a crash or the end of the game.
WaveEnd playWave(machine::Machine& machine, GameRecords& records, PassObserver* observer)
{
    loopEntry(machine, records);
    for (;;) {
        switch (observedPass(machine, records, observer)) {
        case PassResult::RunTimeOver:
        case PassResult::EndedWithT:
            return WaveEnd::ScoreScreen;
        case PassResult::Leave:
            return WaveEnd::LeaveProgram;
        case PassResult::Next:
        case PassResult::Miss:
            promiseIdlePasses(machine, records);
            machine.endPass();
            break;
        case PassResult::Hit:
            machine.endPass();
            loopEntry(machine, records);
            break;
        case PassResult::Crash:
            machine.endPass();
            return WaveEnd::Crash;
        }
    }
}

}  // namespace

GameEnd playGame(machine::Machine& machine, GameRecords& records, PassObserver* observer)
{
    startGame(machine, records.game, records.settings);
    while (startWave(machine, records) == WaveStart::Play) {
        switch (playWave(machine, records, observer)) {
        case WaveEnd::Crash:
            break;
        case WaveEnd::ScoreScreen:
            return GameEnd::ScoreScreen;
        case WaveEnd::LeaveProgram:
            return GameEnd::LeaveProgram;
        }
    }
    return GameEnd::ScoreScreen;
}

}  // namespace play

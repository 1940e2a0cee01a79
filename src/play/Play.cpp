#include "play/Play.h"

#include "play/GameSetup.h"
#include "play/PlayLoop.h"

namespace play {

namespace {

enum class WaveEnd { Crash, ScoreScreen, LeaveProgram };

// The passes of one wave, from its loop entry until a crash or the end of the game.
WaveEnd playWave(machine::Machine& machine, flow::RunRecords& records, PassObserver* observer)
{
    loopEntry(machine, records);
    for (;;) {
        PassResult result = runPass(machine, records);
        if (observer != nullptr)
            observer->afterPass(records);
        switch (result) {
        case PassResult::GameOver:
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

GameEnd playGame(machine::Machine& machine, flow::RunRecords& records, PassObserver* observer)
{
    records.screen = flow::ScreenId::Play;
    startGame(machine, records);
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

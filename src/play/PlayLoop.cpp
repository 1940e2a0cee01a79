#include "play/PlayLoop.h"

#include "play/ClockText.h"
#include "play/Controls.h"
#include "play/Descent.h"
#include "play/Firing.h"
#include "play/GameSetup.h"
#include "play/Launcher.h"
#include "play/Steering.h"

namespace play {

namespace {

// The press that started the game on the title or the score screen is not
// also its first shot: in a new game the button fires only once it has been
// seen up.
bool fireButtonDown(machine::Machine& machine, GameState& game)
{
    const bool down = machine.joystickButtonDown();
    if (game.buttonUpSinceStart)
        return down;
    game.buttonUpSinceStart = !down;
    return false;
}

}  // namespace

void loopEntry(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    if (records.settings.joystickControl != 0) {
        game.answer = records.columns[randomColumn(machine)].sum;
        drawLauncher(machine, records);
    }
    game.pendingMissColumn = 0;
}

PassResult runPass(machine::Machine& machine, GameRecords& records, char* answerKey)
{
    GameState& game = records.game;
    if (runTimeOver(game, readClock(machine.clockText())))
        return PassResult::RunTimeOver;
    ++game.tickCounter;
    if (game.tickCounter > descentDelay(records.tables, records.settings)) {
        game.tickCounter = 0;
        return descendStep(machine, records);
    }
    if (records.settings.joystickControl == 0)
        return handleKeyboardKey(machine, records, answerKey);
    if (fireButtonDown(machine, game))
        return fireLaser(machine, records);
    steerWithJoystick(machine, records);
    return handleJoystickModeKey(machine, records.tables);
}

void promiseIdlePasses(machine::Machine& machine, const GameRecords& records)
{
    const GameState& game = records.game;
    const int passes = descentDelay(records.tables, records.settings) - game.tickCounter;
    machine.expectIdlePasses(passes, runEndTime(game));
}

}  // namespace play

/*
 * Turns at most one polled key per call into one command for the play loop. The key's place in a
 * key map picks the action, which changes records.game first; the drawing then reads the new
 * values from there. The PassResult handed back tells the loop what follows.
 */
#include "play/Controls.h"

#include <algorithm>

#include "play/AnswerRules.h"
#include "play/Firing.h"
#include "play/KeyMap.h"
#include "play/Launcher.h"

namespace play {

namespace {

void moveLauncher(machine::Machine& machine, GameRecords& records, int step)
{
    GameState& game = records.game;
    // Column 5 with step +1 gives 6 and is held at 5; column 1 with step -1 stays at 1.
    game.launcherColumn = static_cast<std::int16_t>(std::clamp(game.launcherColumn + step, 1, columnCount));
    // runPass compares this counter with descentDelay, so a move, even one held at the edge,
    // brings the next descent step nearer, by up to 9 passes at the default penalty.
    game.tickCounter += records.tuning.keyboardPenalty;
    // Also against the edge: the answer is drawn again and the next digit starts afresh.
    drawLauncher(machine, records);
}

}  // namespace

PassResult handleKeyboardKey(machine::Machine& machine, GameRecords& records, char* answerKey)
{
    std::string key = machine.pollKey();
    if (key.empty())
        return PassResult::Next;
    GameState& game = records.game;
    KeyCommand command = keyboardCommand(keyMapPosition(records.tables.keyboardKeyMap, key));
    switch (command.action) {
    case KeyAction::AnswerUp:
        // The pointer may be null. S and the lower-case keys are reported as stepUpKey too.
        if (answerKey)
            *answerKey = stepUpKey;
        game.answer = answerUp(game.answer);
        ++game.tickCounter;
        showAnswer(machine, records.tables, game);
        return PassResult::Next;
    case KeyAction::AnswerDown:
        if (answerKey)
            *answerKey = stepDownKey;
        game.answer = answerDown(game.answer);
        ++game.tickCounter;
        showAnswer(machine, records.tables, game);
        return PassResult::Next;
    case KeyAction::Digit:
        if (answerKey)
            *answerKey = static_cast<char>('0' + command.digit);
        // A digit adds no tick, unlike a step up or down. The key 5 stands at map position 37, so
        // its digit is 37 - 32 = 5.
        enterDigit(game, command.digit);
        showAnswer(machine, records.tables, game);
        return PassResult::Next;
    case KeyAction::LauncherLeft:
        moveLauncher(machine, records, -1);
        return PassResult::Next;
    case KeyAction::LauncherRight:
        moveLauncher(machine, records, +1);
        return PassResult::Next;
    case KeyAction::Fire:
        return fireLaser(machine, records);
    case KeyAction::EndGame:
        return PassResult::EndedWithT;
    case KeyAction::Leave:
        return PassResult::Leave;
    case KeyAction::None:
        break;
    }
    return PassResult::Next;
}

PassResult handleJoystickModeKey(machine::Machine& machine, const GameTables& tables)
{
    std::string key = machine.pollKey();
    switch (joystickModeAction(keyMapPosition(tables.joystickKeyMap, key))) {
    case KeyAction::EndGame:
        return PassResult::EndedWithT;
    case KeyAction::Leave:
        return PassResult::Leave;
    // No key at all gives position 0, hence KeyAction::None, and also ends here.
    default:
        return PassResult::Next;
    }
}

}  // namespace play

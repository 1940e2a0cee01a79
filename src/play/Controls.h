#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"
#include "play/PassResult.h"

namespace play {

// The answer key a pass acted on, for those who watch the passes: a digit
// '0'..'9', stepUpKey (the answer one up: K, S and their lower case) or
// stepDownKey (one down: X, M); 0 for none.
inline constexpr char stepUpKey = 'K';
inline constexpr char stepDownKey = 'X';

// Keyboard mode: takes at most one key and acts on it. Next, Hit or Miss (a
// shot), EndedWithT (T) or Leave (Ctrl-C). An answer key is told to answerKey.
PassResult handleKeyboardKey(machine::Machine& machine, GameRecords& records, char* answerKey = nullptr);

// Joystick mode: only T (EndedWithT) and Ctrl-C (Leave) act; anything else is Next.
PassResult handleJoystickModeKey(machine::Machine& machine, const GameTables& tables);

}  // namespace play

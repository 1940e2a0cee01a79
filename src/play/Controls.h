#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"
#include "play/PassResult.h"

namespace play {

// Keyboard mode: takes at most one key and acts on it. Next, Hit or Miss (a
// shot), EndedWithT (T) or Leave (Ctrl-C).
PassResult handleKeyboardKey(machine::Machine& machine, GameRecords& records);

// Joystick mode: only T (EndedWithT) and Ctrl-C (Leave) act; anything else is Next.
PassResult handleJoystickModeKey(machine::Machine& machine, const GameTables& tables);

}  // namespace play

#pragma once

#include "flow/RunRecords.h"
#include "machine/Machine.h"
#include "play/PassResult.h"

namespace play {

// Keyboard mode: takes at most one key and acts on it. Next, Hit or Miss (a
// shot), GameOver (T) or Leave (Ctrl-C).
PassResult handleKeyboardKey(machine::Machine& machine, flow::RunRecords& records);

// Joystick mode: only T (GameOver) and Ctrl-C (Leave) act; anything else is Next.
PassResult handleJoystickModeKey(machine::Machine& machine, const flow::RunRecords& records);

}  // namespace play

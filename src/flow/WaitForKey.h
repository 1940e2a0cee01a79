#pragma once

#include <string>

#include "flow/RunRecords.h"
#include "machine/Machine.h"

namespace flow {

// Waits for any key, or in joystick mode also for the joystick button.
// Returns the key text, or "" when the button ended the wait.
std::string waitForKeyOrButton(machine::Machine& machine, const play::GameSettings& settings);

}  // namespace flow

#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"

namespace play {

// The column a joystick count points at, 0 for none (500 or more).
int joystickColumn(int count);

// Measures the stick (a pause of 100 before each measurement) and moves the
// launcher to the column it points at, adding joystickPenalty. After five
// counts that point nowhere, as when no joystick answers, it leaves the
// launcher where it is for this pass.
void steerWithJoystick(machine::Machine& machine, GameRecords& records);

}  // namespace play

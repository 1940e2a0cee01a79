#include "flow/WaitForKey.h"

namespace flow {

std::string waitForKeyOrButton(machine::Machine& machine, const play::GameSettings& settings)
{
    for (;;) {
        std::string key = machine.pollKey();
        // In keyboard mode the button is not read at all.
        bool button = settings.joystickControl != 0 && machine.joystickButtonDown();
        if (!key.empty() || button)
            return key;  // a key seen together with the button wins
        machine.sleepBetweenPolls();
    }
}

}  // namespace flow

#include "machine/Machine.h"

namespace machine {

std::string Machine::pollKey()
{
    host_.pumpInput(*input_);
    // Ctrl-Break comes before any key typed ahead, as the character 3.
    if (keys_.takeBreak())
        return std::string(1, '\x03');
    return keys_.take();
}

void Machine::flushKeys()
{
    host_.pumpInput(*input_);
    keys_.clear();
    // A click made where the button was not read must not fire later.
    host_.forgetButtonPress();
}

int Machine::readJoystickX() { return host_.readJoystickX(); }

bool Machine::joystickButtonDown() { return host_.joystickButtonDown(); }

}  // namespace machine

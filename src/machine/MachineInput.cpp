#include "machine/Machine.h"

#include "machine/PcKeyTexts.h"

namespace machine {

std::string Machine::pollKey()
{
    // A pass that went by during an idle sleep found no key: what came
    // during the sleep waits for the pass that is due after it.
    if (runsBehind(schedule_))
        return {};
    host_.pumpInput(*input_);
    // Ctrl-Break comes before any key typed ahead, as the character 3.
    if (keys_.takeBreak())
        return std::string(keyText::ctrlC);
    return keys_.take();
}

void Machine::flushKeys()
{
    host_.pumpInput(*input_);
    keys_.clear();
    // A click made where the button was not read must not fire later.
    host_.forgetButtonPress();
}

// A pass that went by during an idle sleep finds the stick and the button as
// the pass before the sleep left them.
int Machine::readJoystickX()
{
    if (!runsBehind(schedule_))
        stickRead(schedule_, host_.readJoystickX());
    return schedule_.heldStickX;
}

bool Machine::joystickButtonDown()
{
    if (!runsBehind(schedule_))
        buttonRead(schedule_, host_.joystickButtonDown());
    return schedule_.heldButtonDown;
}

}  // namespace machine

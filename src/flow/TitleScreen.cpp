#include "flow/DataFiles.h"
#include "flow/Screens.h"
#include "flow/WaitForKey.h"
#include "machine/PcKeyTexts.h"

namespace flow {

ScreenId titleScreen(machine::Machine& machine, RunRecords& records)
{
    // Shown in the colours set before: white background, palette 0.
    machine.clearScreen();
    machine.loadPicture(titlePicture);
    machine.flushKeys();  // keys typed while the picture loaded do not count
    std::string key = waitForKeyOrButton(machine, records.settings);
    machine.setColors(0, 0);
    if (key == machine::keyText::ctrlP)
        return ScreenId::Options;
    machine.clearScreen();
    return ScreenId::Play;
}

}  // namespace flow

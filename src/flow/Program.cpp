#include "flow/Program.h"

#include "flow/Screens.h"

namespace flow {

namespace {

// One game; Ctrl-C during play is the only way out of the program.
ScreenId playOneGame(machine::Machine& machine, RunRecords& records, play::PassObserver* observer)
{
    if (play::playGame(machine, records, observer) == play::GameEnd::LeaveProgram)
        machine.exitProgram();
    return ScreenId::Score;
}

}  // namespace

void runProgram(machine::Machine& machine, RunRecords& records, play::PassObserver* observer)
{
    records.screen = ScreenId::Startup;
    runStartup(machine, records);
    // Each screen returns the next one, so a run of any number of games keeps
    // the same depth of stack.
    ScreenId next = ScreenId::Title;
    for (;;) {
        records.screen = next;
        switch (next) {
        case ScreenId::Startup:  // start-up always leads to the title
        case ScreenId::Title:
            next = titleScreen(machine, records);
            break;
        case ScreenId::Options:
            next = optionsMenu(machine, records);
            break;
        case ScreenId::Play:
            next = playOneGame(machine, records, observer);
            break;
        case ScreenId::Score:
            next = scoreScreen(machine, records);
            break;
        }
    }
}

}  // namespace flow

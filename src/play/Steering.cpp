/*
 * Turns a joystick count into a launcher column and moves the launcher there, measuring again
 * while the count points nowhere.
 */
#include "play/Steering.h"

#include "machine/Host.h"
#include "play/Launcher.h"

namespace play {

namespace {

constexpr int measuringPause = 100;
constexpr int measurementsBeforeGivingUp = 5;

}  // namespace

int joystickColumn(int count)
{
    if (count >= machine::joystickSilent)
        return 0;
    int column = 1;
    // Each threshold reached adds one column, so a count below them all gives column 1.
    for (int threshold : machine::joystickColumnThresholds)
        if (count >= threshold)
            ++column;
    return column;
}

void steerWithJoystick(machine::Machine& machine, GameRecords& records)
{
    for (int measurement = 0; measurement < measurementsBeforeGivingUp; ++measurement) {
        machine.pause(measuringPause);
        int column = joystickColumn(machine.readJoystickX());
        if (column == 0)
            continue;
        GameState& game = records.game;
        if (column != game.launcherColumn) {
            game.launcherColumn = static_cast<std::int16_t>(column);
            // The penalty brings the next descent step nearer; a stick held in the same column
            // costs nothing.
            game.tickCounter += records.tuning.joystickPenalty;
            drawLauncher(machine, records);
        }
        return;
    }
}

}  // namespace play

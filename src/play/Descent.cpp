/*
 * Moves one ship a row down by lifting its picture into the scratch image and putting it back
 * lower, or ends the wave in a crash. descendStep records the chosen column in descendingColumn
 * before anything can crash, and crashShip relies on that to know which ship is already off the
 * screen.
 */
#include "play/Descent.h"

#include "play/EraseBox.h"
#include "play/PlayGeometry.h"
#include "play/ToneSeries.h"

namespace play {

namespace {

constexpr int lowestRow = 13;
constexpr int crashTones = 10;

int nextColumnToDescend(GameState& game)
{
    if (game.pendingMissColumn != 0)
        return game.pendingMissColumn;  // the turn order stays where it was
    // Counting up before the test makes 0 lead to column 1, and 5 become 6 and wrap to 1.
    if (++game.roundRobinColumn > columnCount)
        game.roundRobinColumn = 1;
    return game.roundRobinColumn;
}

}  // namespace

PassResult descendStep(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    int column = nextColumnToDescend(game);
    game.descendingColumn = static_cast<std::int16_t>(column);
    // Cleared once the column has been chosen, so one miss brings its ship down by a single extra
    // step.
    game.pendingMissColumn = 0;
    machine.playTone(records.tuning.soundFrequency, records.tuning.shipToneDuration);

    ColumnState& ship = records.columns[column];
    Box box = shipBox(records.tables, column, ship.row);
    // This must come before the row changes: the box belongs to the old row, and the capture made
    // here is what gets drawn at the new one.
    eraseBox(machine, records.images, box);
    ++ship.row;
    // A ship on row 13 becomes 14 and crashes; it has been erased by now and is not drawn again.
    if (ship.row > lowestRow) {
        crashShip(machine, records);
        return PassResult::Crash;
    }
    // The captured box, background and all, one row lower.
    machine.drawImage(box.x1, records.tables.rowY[ship.row], records.images.scratchImage,
                      machine::DrawMode::Overwrite);
    return PassResult::Next;
}

void crashShip(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    // The crash is always shown at the launcher, wherever the ship fell.
    Box launcher = launcherBox(records.tables, game.launcherColumn);
    eraseBox(machine, records.images, launcher);
    int x = records.tables.columnX[game.launcherColumn] + crashDx;
    machine.drawImage(x, crashY, records.images.crashImage, machine::DrawMode::Xor);
    playToneSeries(machine, records.tuning, crashTones);
    // The second exclusive-or at the same spot takes the crash image away again.
    machine.drawImage(x, crashY, records.images.crashImage, machine::DrawMode::Xor);
    // The fallen ship is skipped because descendStep erased it and its row now points below the
    // field.
    for (int column = 1; column <= columnCount; ++column)
        if (column != game.descendingColumn)
            eraseBox(machine, records.images, shipBox(records.tables, column, records.columns[column].row));
    // Tells startWave to keep the ground, stars and counters on the screen.
    game.crashFlag = -1;
    game.roundRobinColumn = 0;
}

}  // namespace play

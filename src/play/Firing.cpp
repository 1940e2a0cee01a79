/*
 * Plays out a whole shot in one call. fireLaser shows the beam and compares the answer with the
 * sum of the ship above the launcher, then hands over to handleHit or handleMiss. A hit replaces
 * the ship at once, while a miss leaves it in place and marks its column for descendStep. Both
 * outcomes set tickCounter to a value of their own.
 */
#include "play/Firing.h"

#include "display/NumberDisplay.h"
#include "play/EraseBox.h"
#include "play/GameSetup.h"
#include "play/PlayGeometry.h"
#include "play/ToneSeries.h"

namespace play {

namespace {

constexpr int shotCost = 15;
constexpr int laserColour = 3;
constexpr int laserPause = 500;
constexpr int explosionTones = 3;
constexpr int ticksAfterHit = 10;
constexpr int missPause = 2000;

}  // namespace

PassResult fireLaser(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    game.tickCounter += shotCost;
    // The answer itself stays for the comparison below; only the next digit typed will replace it.
    game.freshAnswer = -1;
    int column = game.launcherColumn;
    int x = records.tables.columnX[column] + laserDx;
    // The beam ends relative to the ship's current row, so it grows shorter as the ship comes
    // down.
    int top = records.tables.rowY[records.columns[column].row] + laserTopDy;
    machine.drawLine(x, laserBottomY, x, top, laserColour);
    machine.pause(laserPause);
    // Also clears whatever of the ship lay under the beam.
    machine.drawLine(x, laserBottomY, x, top, 0);
    if (records.columns[column].sum == game.answer)
        return handleHit(machine, records);
    return handleMiss(machine, records);
}

PassResult handleHit(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    int column = game.launcherColumn;
    // The box is worked out while row still holds the ship's old place; makeProblem sets row back
    // to 1 further down.
    Box box = shipBox(records.tables, column, records.columns[column].row);
    eraseBox(machine, records.images, box);
    const auto& explosion = records.images.explosionImage;
    machine.drawImage(box.x1 + explosionDx, box.y1 + explosionDy, explosion, machine::DrawMode::Xor);
    playToneSeries(machine, records.tuning, explosionTones);
    // runTimeOver needs more than 10 ticks, so this value keeps the time-up test from ending the
    // game.
    game.tickCounter = ticksAfterHit;
    // Drawing the explosion a second time with exclusive-or removes it.
    machine.drawImage(box.x1 + explosionDx, box.y1 + explosionDy, explosion, machine::DrawMode::Xor);
    // The new problem must exist before the ship is drawn, because drawShipAtTop reads the addend
    // texts.
    makeProblem(machine, records.settings, records.columns[column]);
    drawShipAtTop(machine, records, column);
    ++game.hits;
    display::drawNumber(machine, records.tables.glyphs, display::formatNumber(game.hits, hitCounterWidth), hitCounterX,
                        counterY);
    return PassResult::Hit;
}

PassResult handleMiss(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    ++game.misses;
    display::drawNumber(machine, records.tables.glyphs, display::formatNumber(game.misses, missCounterWidth), missCounterX,
                        counterY);
    // descendStep takes this column ahead of the normal turn and then clears the mark.
    game.pendingMissColumn = game.launcherColumn;
    // Starting from the full descent delay makes the next descent due without the usual wait.
    game.tickCounter = descentDelay(records.tables, records.settings);
    machine.pause(missPause);
    return PassResult::Miss;
}

}  // namespace play

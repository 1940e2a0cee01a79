/*
 * Composes a still of the game in play, from the back to the front: ground, stars, ships with
 * their problems, launcher, laser and counters. Positions come from the game's tables and
 * constants, so the still follows them when they change. Ships and ground are combined with the
 * screen by exclusive-or, while digits and launcher replace what is under them, so each ship must
 * be drawn before its digits.
 */
#include "assettool/PlayField.h"

#include <array>
#include <string_view>

#include "assettool/Canvas.h"
#include "assettool/FieldDigits.h"
#include "assettool/FieldGeometry.h"

namespace assettool {

namespace {

// The row is an index into the game's rowY table, not a pixel position.
struct ShipOnField {
    int row;
    std::string_view first;
    std::string_view second;
};

}  // namespace

machine::Screen composePlayField(const Assets& assets)
{
    const play::GameTables& tables = gameTables();
    machine::Screen screen;
    xorArt(screen, play::groundX, play::groundY, assets.image(Slot::Ground));
    // Entry 0 is skipped, as with the columns.
    for (std::size_t star = 1; star < tables.starX.size(); ++star)
        putPixel(screen, tables.starX[star], tables.starY[star], 3);

    // Indexed by column 1..5, as the game counts.
    constexpr std::array<ShipOnField, 6> ships = {
        {{}, {5, "3", "4"}, {2, "8", "0"}, {8, "5", "7"}, {1, "9", "2"}, {3, "6", "6"}}};
    for (int c = 1; c <= play::columnCount; ++c) {
        const ShipOnField& ship = ships[static_cast<std::size_t>(c)];
        int x = tables.columnX[c];
        int y = tables.rowY[ship.row];
        xorArt(screen, x, y, assets.image(c % 2 == 1 ? Slot::ShipA : Slot::ShipB));
        int digitsY = y + play::addendY - play::shipTopY;
        drawDigits(screen, x + play::firstAddendDx, digitsY, ship.first, fieldDigitColours);
        drawDigits(screen, x + play::secondAddendDx, digitsY, ship.second, fieldDigitColours);
    }

    // The column, the ship's sum and the answer belong together: changing one means changing the
    // others. The laser takes its top from this ship's row, so it follows if the row is changed.
    constexpr int launcherColumn = 3;  // under the ship 5 + 7, with the answer 12 fired
    int x = tables.columnX[launcherColumn];
    drawArt(screen, x + play::launcherDx, play::launcherTopY, assets.image(Slot::Launcher));
    drawDigits(screen, x + play::answerDx, play::answerY, "12", fieldDigitColours);
    int shipY = tables.rowY[ships[launcherColumn].row];
    fillRect(screen, x + laserDx, shipY + laserTopDy, x + laserDx, laserBottomY, 3);

    // Leading blanks take cells of their own, so 17 starts 16 pixels right of the counter's
    // position.
    drawDigits(screen, play::hitCounterX, play::counterY, "  17", fieldDigitColours);
    drawDigits(screen, play::missCounterX, play::counterY, "  3", fieldDigitColours);
    return screen;
}

}  // namespace assettool

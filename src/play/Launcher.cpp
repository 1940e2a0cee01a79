/*
 * Paints the launcher and its answer from the game records. One pixel read back from the screen
 * decides whether the image is painted again, while the answer is redrawn on every call.
 */
#include "play/Launcher.h"

#include "display/NumberDisplay.h"
#include "play/EraseBox.h"
#include "play/PlayGeometry.h"

namespace play {

void drawLauncher(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    int x = records.tables.columnX[game.launcherColumn];
    if (machine.pixelAt(x + presencePixelDx, launcherBottomY) <= 0) {
        // The old box is cleared before the new image goes down; a drawn column of 0 means there
        // is none to clear.
        if (game.drawnLauncherColumn > 0)
            eraseBox(machine, records.images, launcherBox(records.tables, game.drawnLauncherColumn));
        game.drawnLauncherColumn = game.launcherColumn;
        machine.drawImage(x + launcherDx, launcherTopY, records.images.launcherImage, machine::DrawMode::Overwrite);
    }
    showAnswer(machine, records.tables, game);
    game.freshAnswer = -1;
}

void showAnswer(machine::Machine& machine, const GameTables& tables, const GameState& game)
{
    int x = tables.columnX[game.launcherColumn];
    display::drawNumber(machine, tables.glyphs, display::formatNumber(game.answer, answerWidth), x + answerDx,
                        answerY);
}

}  // namespace play

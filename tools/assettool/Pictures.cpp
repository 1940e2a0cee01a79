#include "assettool/Pictures.h"

#include <cstdint>
#include <string_view>

#include "assettool/Canvas.h"
#include "assettool/FieldDigits.h"
#include "assettool/FieldGeometry.h"

namespace assettool {

namespace {

// Colour indices under the picture colours.
constexpr int white = 0;
constexpr int green = 1;
constexpr int red = 2;
constexpr int yellow = 3;

// Light red is the one colour of the picture palette that text reads on
// against white, so the night sky of the pictures is red and the game's art,
// drawn on black in play, is shown on it in white, green and yellow.
constexpr ColourMap artOnSky{red, green, white, yellow};
constexpr ColourMap groundOnSky{-1, green, white, yellow};
constexpr DigitColours digitsOnSky{yellow, red};

constexpr TextStyle nameStyle{.colour = white, .scaleX = 3, .scaleY = 3, .spacing = Spacing::Proportional};
constexpr TextStyle nameShadow{.colour = yellow, .scaleX = 3, .scaleY = 3, .spacing = Spacing::Proportional};

constexpr std::string_view gameName = "VELLOQUINTARIX";

int columnX(int column) { return gameTables().columnX[static_cast<std::size_t>(column)]; }

// The addends stand this far below a ship's top edge.
constexpr int addendDy = play::addendY - play::shipTopY;

// A fixed scatter of stars over a stretch of sky, the same on every build.
void drawStars(machine::Screen& screen, int top, int bottom, int count)
{
    std::uint32_t state = 12345;
    auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < count; ++i) {
        int x = next(machine::screenWidth);
        int y = top + next(bottom - top + 1);
        putPixel(screen, x, y, yellow);
    }
}

void drawName(machine::Screen& screen, int y)
{
    drawTextCentred(screen, 160 + 2, y + 2, gameName, nameShadow);
    drawTextCentred(screen, 160, y, gameName, nameStyle);
}

// A ship of the field at (x, y) with its problem.
void drawShip(machine::Screen& screen, const Assets& assets, Slot ship, int x, int y, std::string_view first,
              std::string_view second)
{
    drawArt(screen, x, y, assets.image(ship), artOnSky);
    drawDigits(screen, x + play::firstAddendDx, y + addendDy, first, digitsOnSky);
    drawDigits(screen, x + play::secondAddendDx, y + addendDy, second, digitsOnSky);
}

// The launcher of a column (1..5) with its box's top at boxY and an answer.
void drawLauncher(machine::Screen& screen, const Assets& assets, int column, int boxY, std::string_view answer)
{
    int x = columnX(column);
    drawArt(screen, x + play::launcherDx, boxY, assets.image(Slot::Launcher), artOnSky);
    drawDigits(screen, x + play::answerDx, boxY + (play::answerY - play::launcherTopY), answer, digitsOnSky);
}

// The laser from the launcher at boxY up into the ship whose top is at shipY.
void drawShot(machine::Screen& screen, int column, int shipY, int boxY)
{
    int x = columnX(column) + laserDx;
    fillRect(screen, x, shipY + laserTopDy, x, boxY - 1, yellow);
}

// The top rows of the ground strip: the launcher's rail and the hills.
void drawGroundTop(machine::Screen& screen, const Assets& assets, int y, int rows)
{
    drawArt(screen, play::groundX, y, cropRows(assets.image(Slot::Ground), 0, rows), groundOnSky);
}

struct ControlLine {
    std::string_view action;
    std::string_view keys;
};

// Everything the player can press; nothing else in the game explains it.
constexpr ControlLine controls[] = {
    {"LEFT", "J  A  <  ,  CURSOR LEFT"},
    {"RIGHT", "L  D  >  .  CURSOR RIGHT"},
    {"ANSWER", "0-9    UP K S    DOWN X M"},
    {"FIRE", "I  W  SPACE"},
    {"IN GAME", "T ENDS IT   CTRL-C QUITS"},
    {"OPTIONS", "CTRL-P"},
    {"JOYSTICK", "STEER TO THE SUM SHOWN, FIRE"},
};

// White text on a red box: a label that reads on the white background.
void drawTag(machine::Screen& screen, int x1, int y1, int x2, int y2, std::string_view text)
{
    fillRect(screen, x1, y1, x2, y2, red);
    drawTextCentred(screen, (x1 + x2 + 1) / 2, y1 + (y2 - y1 - 6) / 2, text, TextStyle{.colour = white});
}

// What both loading pictures share: the sky with the name, and under it the
// word and a bar filled as far as the loading has come when the picture shows.
void drawLoadingFrame(machine::Screen& screen, int starsBottom, int filledEighths)
{
    fillRect(screen, 0, 16, 319, 135, red);
    drawStars(screen, 18, starsBottom, 40);
    drawName(screen, 28);
    drawTextCentred(screen, 160, 156, "LOADING", TextStyle{.colour = red, .scaleX = 2, .scaleY = 2});
    constexpr int x1 = 80;
    constexpr int x2 = 239;
    constexpr int y = 178;
    frameRect(screen, x1, y, x2, y + 9, red);
    int fillEnd = x1 + 2 + (x2 - x1 - 4) * filledEighths / 8;
    fillRect(screen, x1 + 2, y + 2, fillEnd, y + 7, red);
}

}  // namespace

machine::Screen composeTitlePicture(const Assets& assets)
{
    machine::Screen screen;
    constexpr int skyBottom = 113;
    fillRect(screen, 0, 0, 319, skyBottom, red);
    drawStars(screen, 40, 98, 40);
    drawName(screen, 5);
    drawTextCentred(screen, 160, 31, "SHOOT EVERY SHIP WITH ITS SUM", TextStyle{.colour = white});

    constexpr int boxY = 72;
    constexpr int targetY = 44;
    drawShip(screen, assets, Slot::ShipA, columnX(1), 47, "3", "4");
    drawShip(screen, assets, Slot::ShipB, columnX(2), 42, "8", "1");
    drawShip(screen, assets, Slot::ShipA, columnX(3), targetY, "5", "7");
    drawArt(screen, columnX(4) + explosionDx, 43 + explosionDy, assets.image(Slot::Explosion), groundOnSky);
    drawShip(screen, assets, Slot::ShipA, columnX(5), 48, "6", "2");
    drawLauncher(screen, assets, 3, boxY, "12");
    drawShot(screen, 3, targetY, boxY);
    drawGroundTop(screen, assets, skyBottom - 13, 14);

    int y = 118;
    for (const ControlLine& line : controls) {
        drawTag(screen, 4, y, 75, y + 8, line.action);
        drawText(screen, 84, y + 1, line.keys, TextStyle{.colour = red});
        y += 10;
    }
    drawTag(screen, 96, 188, 223, 199, "PRESS ANY KEY");
    return screen;
}

machine::Screen composeFirstLoadingPicture(const Assets& assets)
{
    // Shown while the ships, the launcher, the explosion and the crash are read.
    machine::Screen screen;
    drawLoadingFrame(screen, 133, 4);
    drawShip(screen, assets, Slot::ShipA, columnX(2), 74, "2", "3");
    drawShip(screen, assets, Slot::ShipB, columnX(3), 66, "4", "4");
    drawShip(screen, assets, Slot::ShipA, columnX(4), 74, "1", "5");
    drawTextCentred(screen, 160, 112, "THE FLEET IS COMING", TextStyle{.colour = white});
    return screen;
}

machine::Screen composeSecondLoadingPicture(const Assets& assets)
{
    // Shown while the ground strip, the last image, is read.
    machine::Screen screen;
    drawLoadingFrame(screen, 96, 7);
    drawLauncher(screen, assets, 3, 93, " 7");
    drawGroundTop(screen, assets, 122, 14);
    drawTextCentred(screen, 160, 66, "READY THE LAUNCHER", TextStyle{.colour = white});
    return screen;
}

}  // namespace assettool

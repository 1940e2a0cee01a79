#include "assettool/PlayField.h"

#include <array>
#include <string_view>

#include "assettool/Canvas.h"
#include "assettool/FieldDigits.h"
#include "assettool/FieldGeometry.h"

namespace assettool {

namespace {

struct ShipOnField {
    int row;
    std::string_view first;
    std::string_view second;
};

}  // namespace

machine::Screen composePlayField(const Assets& assets)
{
    machine::Screen screen;
    xorArt(screen, groundPosition[0], groundPosition[1], assets.image(Slot::Ground));
    for (auto [x, y] : starPositions)
        putPixel(screen, x, y, 3);

    constexpr std::array<ShipOnField, 5> ships = {{{5, "3", "4"}, {2, "8", "0"}, {8, "5", "7"}, {1, "9", "2"}, {3, "6", "6"}}};
    for (std::size_t c = 0; c < ships.size(); ++c) {
        int x = columnX[c];
        int y = rowY(ships[c].row);
        xorArt(screen, x, y, assets.image(c % 2 == 0 ? Slot::ShipA : Slot::ShipB));
        drawDigits(screen, x + firstAddendDX, y + addendDY, ships[c].first, fieldDigitColours);
        drawDigits(screen, x + secondAddendDX, y + addendDY, ships[c].second, fieldDigitColours);
    }

    constexpr std::size_t launcherColumn = 2;  // under the ship 5 + 7, with the answer 12 fired
    int x = columnX[launcherColumn];
    drawArt(screen, x + launcherDX, launcherY, assets.image(Slot::Launcher));
    drawDigits(screen, x + answerDX, answerY, "12", fieldDigitColours);
    fillRect(screen, x + laserDX, rowY(ships[launcherColumn].row) + laserTopDY, x + laserDX, laserBottomY, 3);

    drawDigits(screen, hitCounterPosition[0], hitCounterPosition[1], "  17", fieldDigitColours);
    drawDigits(screen, missCounterPosition[0], missCounterPosition[1], "  3", fieldDigitColours);
    return screen;
}

}  // namespace assettool

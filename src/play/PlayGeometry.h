#pragma once

#include "machine/FieldColumns.h"
#include "play/GameRecords.h"

namespace play {

// A screen rectangle by its top-left and bottom-right corners, both included.
struct Box {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const Box&) const = default;
};

// A ship's box holds its image and its two addends: 50 by 22 pixels.
inline constexpr int shipBoxRight = 49;
inline constexpr int shipBoxBottom = 21;
inline constexpr int shipTopY = 1;  // the top row of every new ship
inline constexpr int firstAddendDx = 13;
inline constexpr int secondAddendDx = 30;
inline constexpr int addendY = 9;

// The launcher's box holds the launcher image and the answer: 51 by 27 pixels
// from one pixel left of the column's x.
inline constexpr int launcherDx = machine::launcherBoxLeftDx;
inline constexpr int launcherTopY = 114;
inline constexpr int launcherBottomY = 140;
inline constexpr int launcherBoxRight = machine::launcherBoxRightDx;
// A pixel of the launcher image's bottom row: not colour 0 there means the
// launcher already stands in that column.
inline constexpr int presencePixelDx = 3;
inline constexpr int answerDx = 17;
inline constexpr int answerY = 131;
inline constexpr int answerWidth = 2;

// The laser runs from just above the launcher's box into the bottom three
// rows of the ship's box, at this offset from the column's x.
inline constexpr int laserDx = 24;
inline constexpr int laserBottomY = 113;
inline constexpr int laserTopDy = 19;
// The explosion over a ship's box, and the crash picture in the launcher's box.
inline constexpr int explosionDx = 13;
inline constexpr int explosionDy = 1;
inline constexpr int crashDx = 5;
inline constexpr int crashY = 116;

// The counters under the ground strip.
inline constexpr int hitCounterX = 72;
inline constexpr int missCounterX = 264;
inline constexpr int counterY = 163;
inline constexpr int hitCounterWidth = 4;
inline constexpr int missCounterWidth = 3;

inline constexpr int groundX = 3;
inline constexpr int groundY = 143;

inline Box shipBox(const GameTables& tables, int column, int row)
{
    int x = tables.columnX[column];
    int y = tables.rowY[row];
    return {x, y, x + shipBoxRight, y + shipBoxBottom};
}

inline Box launcherBox(const GameTables& tables, int column)
{
    int x = tables.columnX[column];
    return {x + launcherDx, launcherTopY, x + launcherBoxRight, launcherBottomY};
}

}  // namespace play

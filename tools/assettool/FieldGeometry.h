#pragma once

#include "play/GameRecords.h"
#include "play/PlayGeometry.h"

namespace assettool {

// The game's own tables of where things stand on the field (columns, rows,
// stars) and of its digit glyphs, built as start-up builds them.
const play::GameTables& gameTables();

// Where the game draws the laser and the explosion.
using play::explosionDx;
using play::explosionDy;
using play::laserBottomY;
using play::laserDx;
using play::laserTopDy;

}  // namespace assettool

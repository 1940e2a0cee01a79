#pragma once

#include "flow/RunRecords.h"
#include "play/PlayGeometry.h"

namespace assettool {

// The game's own tables of where things stand on the field (columns, rows,
// stars) and of its digit glyphs, built as start-up builds them.
const flow::GameTables& gameTables();

// Where the game draws the laser and the explosion, from a column's x and the
// top y of the ship shot at.
inline constexpr int laserDx = 24;
inline constexpr int laserBottomY = 113;
inline constexpr int laserTopDy = 19;
inline constexpr int explosionDx = 13;
inline constexpr int explosionDy = 1;

}  // namespace assettool

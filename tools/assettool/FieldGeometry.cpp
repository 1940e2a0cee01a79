/*
 * Builds the game's tables once, on the first call, and gives every caller the same constant
 * object.
 */
#include "assettool/FieldGeometry.h"

#include "play/Tables.h"

namespace assettool {

const play::GameTables& gameTables()
{
    static const play::GameTables tables = [] {
        play::GameTables built;
        play::buildGameTables(built);
        return built;
    }();
    return tables;
}

}  // namespace assettool

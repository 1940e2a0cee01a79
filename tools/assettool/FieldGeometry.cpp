#include "assettool/FieldGeometry.h"

#include "flow/Tables.h"

namespace assettool {

const flow::GameTables& gameTables()
{
    static const flow::GameTables tables = [] {
        flow::GameTables built;
        flow::buildGameTables(built);
        return built;
    }();
    return tables;
}

}  // namespace assettool

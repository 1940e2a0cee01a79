#pragma once

#include "play/GameRecords.h"

namespace play {

// The two key maps; the cursor keys are found as code 0 followed by their scan code.
void buildKeyMaps(GameTables& tables);

// descentDelay, rowY, columnX, the digit glyphs, starX and starY.
void buildGameTables(GameTables& tables);

}  // namespace play

#pragma once

#include <cstdint>

#include "play/GameRecords.h"

namespace play {

// Answer up: 18 and 19 wrap round to 0.
std::int16_t answerUp(std::int16_t answer);

// Answer down: 0 wraps round to 18.
std::int16_t answerDown(std::int16_t answer);

// A digit key: it starts a new answer when freshAnswer is set; otherwise it
// extends a one-digit answer to 10..19, and anything else starts over.
void enterDigit(GameState& game, int digit);

}  // namespace play

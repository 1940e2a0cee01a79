#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "play/GameRecords.h"

namespace play {

// The minute and second of a clock text "HH:MM:SS".
struct ClockReading {
    std::int16_t minute = 0;
    std::int16_t second = 0;
    bool operator==(const ClockReading&) const = default;
};

ClockReading readClock(std::string_view clockText);

// The time-up test of a pass, on the tick counter the previous pass left: the
// game ends at the first pass at or past endMinute:startSecond that finds the
// counter above 10.
bool runTimeOver(const GameState& game, ClockReading now);

// The clock text "00:MM:SS" from which the time-up test can end the game;
// "" when the clock cannot show it.
std::string runEndClockText(const GameState& game);

}  // namespace play

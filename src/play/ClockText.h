#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/ClockTime.h"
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

// The time from which the time-up test can end the game; nothing when the
// clock cannot show it.
std::optional<machine::ClockTime> runEndTime(const GameState& game);

}  // namespace play

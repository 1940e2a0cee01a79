#pragma once

#include <cstdint>

#include "play/GameRecords.h"

namespace flow {

// The lowest and highest hits and misses over the games of the run; the
// defaults are the first values, which the first game replaces.
struct ScoreRecords {
    std::int16_t lowHits = 1000;
    std::int16_t highHits = 0;
    std::int16_t lowMisses = 1000;
    std::int16_t highMisses = 0;
    bool operator==(const ScoreRecords&) const = default;
};

// The screen the program is on, for the script runner and the tests.
enum class ScreenId { Startup, Title, Options, Play, Score };

// The run: the game's records, and what the screens keep around them. It is
// handed to the game as the play::GameRecords it is made of.
struct RunRecords : play::GameRecords {
    ScoreRecords scores{};
    ScreenId screen = ScreenId::Startup;
};

}  // namespace flow

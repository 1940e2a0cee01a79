#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/PracticeSession.h"
#include "play/GameRecords.h"

namespace app {

struct PracticeGame {
    std::string date;  // YYYY-MM-DD, or empty when the journal does not say
    std::int64_t startTimeOfDayMicros = 0;  // may pass midnight: then the date is the day before
    play::GameSettings settings{};
    int hits = 0;
    int misses = 0;
    GameEnding ending = GameEnding::Unfinished;
};

// One addition fact a + b, a and b from 0 to 9.
struct FactTally {
    int shown = 0;   // ships that carried it
    int right = 0;   // shots that destroyed one
    std::vector<int> wrongAnswers;            // the answers of the shots that missed one
    std::vector<std::int64_t> rightShotMicros;  // from the ship's appearance to the right shot
};

inline constexpr int factSide = 10;

// What the games of one or more journals drilled.
struct PracticeLog {
    std::vector<PracticeGame> games;
    std::array<FactTally, factSide * factSide> facts{};  // index a * 10 + b

    FactTally& fact(int a, int b) { return facts[static_cast<std::size_t>(a * factSide + b)]; }
    const FactTally& fact(int a, int b) const { return facts[static_cast<std::size_t>(a * factSide + b)]; }
};

}  // namespace app

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "practice/tally/PracticeTally.h"

namespace app {

// A player's practice by day: the sessions started that day.
struct DayCount {
    std::optional<Day> date;  // nothing: sessions undated
    int sessions = 0;
    std::int64_t playedMs = 0;
    int answers = 0, right = 0, fluentAtEnd = 0;  // answers typed (SessionRow)
};
std::vector<DayCount> daysOf(const PlayerTally& player);

// A player's sums of one strategy group within the largest addend met.
struct StrategyCount {
    Strategy strategy = Strategy::Rest;
    int sums = 0, met = 0, fluent = 0, slow = 0, needsPractice = 0, tooFewTries = 0, firedAt = 0, right = 0;
};
// The groups that hold a sum in the range, in the groups' order.
std::vector<StrategyCount> strategyCountsOf(const PlayerTally& player);

// How many sums the largest addend met takes in.
int factsInRange(const PlayerTally& player);

}  // namespace app

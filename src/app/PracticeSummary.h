#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/PracticeLog.h"

namespace app {

// How well a fact is known, from its shots.
enum class Knowledge {
    NotAnswered,  // never shot at: not shown, or its ships were left to come down
    Known,        // hit every time, and not slow
    Shaky,        // hit more often than missed, or slow to hit
    Missed,       // missed at least as often as hit
};

struct FactRef {
    int a = 0;
    int b = 0;
    bool operator==(const FactRef&) const = default;
};

// Adds the games and shots of one log to another.
void addLog(PracticeLog& into, const PracticeLog& from);

// The median of the times to the right shot; nullopt without one.
std::optional<std::int64_t> medianMicros(std::vector<std::int64_t> times);

// The fact's time counts as slow above this: half as long again as the median
// of all right shots of the log, so that a child is measured against itself.
std::optional<std::int64_t> slowAboveMicros(const PracticeLog& log);

Knowledge knowledgeOf(const FactTally& fact, std::optional<std::int64_t> slowAbove);

// The facts that came up (shown, or shot at), in the table's order.
std::vector<FactRef> factsShown(const PracticeLog& log);

// The facts to practise next, at most `count` of each: those missed most
// (ties: fewer right first), and the slowest to be hit.
std::vector<FactRef> mostMissed(const PracticeLog& log, std::size_t count);
std::vector<FactRef> slowest(const PracticeLog& log, std::size_t count);

}  // namespace app

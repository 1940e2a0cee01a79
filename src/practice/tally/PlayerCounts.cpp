/*
 * Sums up a filled PlayerTally by day and by strategy without changing it. daysOf merges
 * neighbouring session rows, while strategyCountsOf and factsInRange cover the same square of
 * sums, with both addends from 0 to the largest met.
 */
#include "practice/tally/PlayerCounts.h"

namespace app {

std::vector<DayCount> daysOf(const PlayerTally& player)
{
    std::vector<DayCount> days;
    for (const SessionRow& s : player.sessions) {
        // Only the latest entry is compared, so rows of one date must be neighbours; undated rows
        // equal each other and share an entry.
        if (days.empty() || days.back().date != s.date)
            days.push_back({s.date});
        DayCount& day = days.back();
        ++day.sessions;
        day.playedMs += s.playedMs;
        day.answers += s.answers;
        day.right += s.right;
        // Overwritten, not added: it is a running total, so the day's last session decides.
        day.fluentAtEnd = s.fluentSoFar;
    }
    return days;
}

std::vector<StrategyCount> strategyCountsOf(const PlayerTally& player)
{
    std::vector<StrategyCount> counts;
    for (Strategy s : strategies) {
        StrategyCount count{s};
        for (int a = 0; a <= player.largestAddend; ++a)
            for (int b = 0; b <= player.largestAddend; ++b) {
                if (strategyOf({a, b}) != s)
                    continue;
                const FactRecord& f = player.fact(a, b);
                const Fluency fluency = fluencyOf(f);
                ++count.sums;
                count.met += fluency != Fluency::NeverShown;
                count.fluent += fluency == Fluency::Fluent;
                count.slow += fluency == Fluency::Slow;
                count.needsPractice += fluency == Fluency::NeedsPractice;
                count.tooFewTries += fluency == Fluency::TooFewTries;
                count.firedAt += f.firedAt;
                count.right += f.right;
            }
        if (count.sums > 0)
            counts.push_back(count);
    }
    return counts;
}

int factsInRange(const PlayerTally& player)
{
    // Takes in 0 and both orders of a sum: 9 gives 10 * 10 = 100.
    return (player.largestAddend + 1) * (player.largestAddend + 1);
}

}  // namespace app

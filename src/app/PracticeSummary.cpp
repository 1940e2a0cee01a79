/*
 * Merges practice logs and judges from the tallies how well each sum is known. The judgement rests
 * on medians of the right shots' times: slowAboveMicros derives a limit from the whole log, and
 * knowledgeOf holds one fact's own median against it. The list functions all start from the full
 * square of facts, drop those that do not apply and, where a ranking is wanted, sort the rest.
 */
#include "app/PracticeSummary.h"

#include <algorithm>

namespace app {

namespace {

// The order, by a and then by b, matters: the stable sorts below leave ties in it.
std::vector<FactRef> allFacts()
{
    std::vector<FactRef> facts;
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b)
            facts.push_back({a, b});
    return facts;
}

}  // namespace

void addLog(PracticeLog& into, const PracticeLog& from)
{
    into.games.insert(into.games.end(), from.games.begin(), from.games.end());
    // Tallies are paired by index, so a position must stand for the same sum in both logs.
    for (std::size_t i = 0; i < into.facts.size(); ++i) {
        FactTally& to = into.facts[i];
        const FactTally& add = from.facts[i];
        to.shown += add.shown;
        to.right += add.right;
        to.wrongAnswers.insert(to.wrongAnswers.end(), add.wrongAnswers.begin(), add.wrongAnswers.end());
        to.rightShotMicros.insert(to.rightShotMicros.end(), add.rightShotMicros.begin(), add.rightShotMicros.end());
    }
}

std::optional<std::int64_t> medianMicros(std::vector<std::int64_t> times)
{
    if (times.empty())
        return std::nullopt;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    // An even count takes the mean of the middle two: 100, 200, 400, 500 gives (200 + 400) / 2 =
    // 300.
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

std::optional<std::int64_t> slowAboveMicros(const PracticeLog& log)
{
    std::vector<std::int64_t> all;
    for (const FactTally& fact : log.facts)
        all.insert(all.end(), fact.rightShotMicros.begin(), fact.rightShotMicros.end());
    auto median = medianMicros(std::move(all));
    if (!median)
        return std::nullopt;
    // Slow means over one and a half times the median of all right shots: a median of 2,000,000
    // gives a limit of 3,000,000. With no right shots there is no limit.
    return *median * 3 / 2;
}

Knowledge knowledgeOf(const FactTally& fact, std::optional<std::int64_t> slowAbove)
{
    const int wrong = static_cast<int>(fact.wrongAnswers.size());
    if (fact.right == 0 && wrong == 0)
        return Knowledge::NotAnswered;
    // A tie counts as missed: 2 right and 2 wrong end here, while 3 right and 2 wrong go on and
    // come out as shaky.
    if (wrong >= fact.right)
        return Knowledge::Missed;
    auto median = medianMicros(fact.rightShotMicros);
    if (wrong > 0 || (slowAbove && median && *median > *slowAbove))
        return Knowledge::Shaky;
    return Knowledge::Known;
}

std::vector<FactRef> factsShown(const PracticeLog& log)
{
    std::vector<FactRef> facts = allFacts();
    // A sum with a wrong answer stays in the list even if its shown count is 0.
    std::erase_if(facts, [&](FactRef f) { return log.fact(f.a, f.b).shown == 0 && log.fact(f.a, f.b).wrongAnswers.empty(); });
    return facts;
}

std::vector<FactRef> mostMissed(const PracticeLog& log, std::size_t count)
{
    std::vector<FactRef> facts = allFacts();
    std::erase_if(facts, [&](FactRef f) { return log.fact(f.a, f.b).wrongAnswers.empty(); });
    std::stable_sort(facts.begin(), facts.end(), [&](FactRef x, FactRef y) {
        const FactTally &fx = log.fact(x.a, x.b), &fy = log.fact(y.a, y.b);
        // More wrong answers rank first; among equals, the sum with fewer right ones does.
        if (fx.wrongAnswers.size() != fy.wrongAnswers.size())
            return fx.wrongAnswers.size() > fy.wrongAnswers.size();
        return fx.right < fy.right;
    });
    facts.resize(std::min(count, facts.size()));
    return facts;
}

std::vector<FactRef> slowest(const PracticeLog& log, std::size_t count)
{
    std::vector<FactRef> facts = allFacts();
    std::erase_if(facts, [&](FactRef f) { return log.fact(f.a, f.b).rightShotMicros.empty(); });
    std::stable_sort(facts.begin(), facts.end(), [&](FactRef x, FactRef y) {
        // Facts without times were dropped above, so both medians hold a value.
        return *medianMicros(log.fact(x.a, x.b).rightShotMicros) > *medianMicros(log.fact(y.a, y.b).rightShotMicros);
    });
    facts.resize(std::min(count, facts.size()));
    return facts;
}

}  // namespace app

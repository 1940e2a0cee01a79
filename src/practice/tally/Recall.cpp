#include "practice/tally/Recall.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace app {

namespace {

// The first version of the log that holds the answer keys and the crashes.
constexpr int versionWithKeys = 2;

std::int32_t clampedMs(std::int64_t ms)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(ms, 0, INT32_MAX));
}

bool wrong(const Try& t) { return t.outcome != TryOutcome::Right; }

}  // namespace

RecallWatch::RecallWatch(int formatVersion, std::int64_t limitMs)
    : keysLogged_(formatVersion >= versionWithKeys),
      limitMs_(keysLogged_ ? limitMs : limitMs + typingAllowanceMs)
{
}

void RecallWatch::standAnew()
{
    firstKeyMs_ = -1;
    stepped_ = false;
}

// Moving is not answering: a try starts when the launcher came to stand under
// the ship with the ship there and the last shot done.
std::int64_t RecallWatch::tryStartMs(int column) const
{
    const Ship& ship = ships_[static_cast<std::size_t>(column)];
    std::int64_t from = std::max({ship.shownMs, waveMs_, lastShotMs_});
    if (standColumn_ == column)
        from = std::max(from, standMs_);
    return from;
}

std::optional<RecallVerdict> RecallWatch::event(const PracticeEvent& e)
{
    switch (e.kind) {
    case PracticeEventKind::Game: {
        auto verdict = inGame_ ? timedOut(e.ms, 0) : std::nullopt;
        inGame_ = true;
        ships_ = {};
        standColumn_ = 0;
        waveMs_ = lastShotMs_ = standMs_ = answerSetMs_ = e.ms;
        standAnew();
        return verdict;
    }
    case PracticeEventKind::Wave:
        waveMs_ = answerSetMs_ = e.ms;
        ships_ = {};
        standAnew();
        return std::nullopt;
    case PracticeEventKind::Ship:
        ships_[static_cast<std::size_t>(e.column)] = {e.a, e.b, e.ms, true};
        if (e.column == standColumn_)
            standAnew();
        return std::nullopt;
    case PracticeEventKind::Stand:
        standColumn_ = e.column;
        standMs_ = e.ms;
        standAnew();
        return std::nullopt;
    case PracticeEventKind::Key:
        if (firstKeyMs_ < 0)
            firstKeyMs_ = e.ms;
        stepped_ = stepped_ || e.key == 'K' || e.key == 'X';
        return std::nullopt;
    case PracticeEventKind::Shot: return shot(e);
    case PracticeEventKind::Crash: return timedOut(e.ms, e.column);
    case PracticeEventKind::End: {
        auto verdict = inGame_ ? timedOut(e.ms, 0) : std::nullopt;
        inGame_ = false;
        return verdict;
    }
    case PracticeEventKind::Pause: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<RecallVerdict> RecallWatch::end(std::int64_t ms)
{
    if (!inGame_)
        return std::nullopt;
    inGame_ = false;
    return timedOut(ms, 0);
}

std::optional<RecallVerdict> RecallWatch::timedOut(std::int64_t ms, int crashedColumn)
{
    // A log of version 1 does not say which ship crashed: only a game's end
    // times a stand out there.
    if (standColumn_ == 0 || (crashedColumn != 0 && crashedColumn != standColumn_))
        return std::nullopt;
    const Ship& ship = ships_[static_cast<std::size_t>(standColumn_)];
    const std::int64_t from = tryStartMs(standColumn_);
    const bool answeredInTime = firstKeyMs_ >= 0 && firstKeyMs_ - from <= limitMs_;
    if (!ship.there || answeredInTime || ms - from <= limitMs_)
        return std::nullopt;
    RecallVerdict verdict;
    verdict.a = ship.a;
    verdict.b = ship.b;
    verdict.attempt = {TryOutcome::TimedOut, false, clampedMs(ms - from)};
    verdict.ms = verdict.attempt.ms;
    standAnew();
    ships_[static_cast<std::size_t>(standColumn_)].there = false;  // timed out once
    return verdict;
}

std::optional<RecallVerdict> RecallWatch::shot(const PracticeEvent& e)
{
    const Ship ship = ships_[static_cast<std::size_t>(e.column)];
    const std::int64_t from = tryStartMs(e.column);
    // In joystick mode the game set the answer at the wave's start or the
    // last hit; from then the child looks for its ship.
    const std::int64_t findingFrom = answerSetMs_;
    const std::int64_t firstKey = firstKeyMs_;
    const bool stepped = stepped_;
    lastShotMs_ = e.ms;
    if (e.hit)
        answerSetMs_ = e.ms;
    standAnew();
    if (!ship.there)
        return std::nullopt;
    RecallVerdict verdict;
    verdict.a = ship.a;
    verdict.b = ship.b;
    verdict.answer = e.answer;
    if (e.answerSet) {
        verdict.kind = e.hit ? RecallVerdict::Kind::Found : RecallVerdict::Kind::WrongChoice;
        verdict.ms = clampedMs(e.ms - findingFrom);
        return verdict;
    }
    if (keysLogged_ && firstKey < 0) {
        verdict.kind = RecallVerdict::Kind::Untyped;
        return verdict;
    }
    if (keysLogged_ && stepped) {
        verdict.kind = RecallVerdict::Kind::Stepped;
        return verdict;
    }
    const std::int32_t took = clampedMs((keysLogged_ ? firstKey : e.ms) - from);
    verdict.attempt = {e.hit ? TryOutcome::Right : TryOutcome::Wrong, took <= limitMs_, took};
    verdict.ms = took;
    return verdict;
}

Fluency fluencyOf(bool shown, std::span<const Try> last, int sessionsRightInTime)
{
    if (last.empty())
        return shown ? Fluency::NotAnswered : Fluency::NeverShown;
    const auto wrongs = std::count_if(last.begin(), last.end(), wrong);
    if (wrong(last.back()) || wrongs >= 2)
        return Fluency::NeedsPractice;
    if (last.size() < 3)
        return Fluency::TooFewTries;
    const auto inTime = std::count_if(last.begin(), last.end(), [](const Try& t) { return !wrong(t) && t.inTime; });
    if (inTime < 2)
        return Fluency::Slow;
    // Recall that lasts: right in time on another day than the latest too. A
    // brisk session tries each sum about three times, so its last three tries
    // are often all in it, however many sessions came before.
    if (wrongs == 0 && sessionsRightInTime >= 2)
        return Fluency::Fluent;
    // Right in time in one session only, or two right in time around a wrong one.
    return Fluency::TooFewTries;
}

TriesTime triesTime(std::span<const Try> last)
{
    TriesTime time;
    std::vector<std::int32_t> ms;
    for (const Try& t : last)
        ms.push_back(t.ms);
    time.count = static_cast<int>(ms.size());
    if (ms.empty())
        return time;
    std::sort(ms.begin(), ms.end());
    const std::size_t middle = ms.size() / 2;
    time.medianMs = ms.size() % 2 == 1 ? ms[middle] : (std::int64_t{ms[middle - 1]} + ms[middle]) / 2;
    return time;
}

std::vector<std::pair<int, int>> factsToPractise(std::span<const PractiseCandidate> facts)
{
    // Smaller keys come first: the group, then within it what makes it more urgent.
    using Key = std::tuple<int, std::int64_t>;
    std::vector<std::pair<Key, std::pair<int, int>>> ranked;
    for (const PractiseCandidate& fact : facts) {
        if (fact.lastTries.empty())
            continue;
        const Try& latest = fact.lastTries.back();
        std::int64_t latestWrong = -1;
        for (const Try& t : fact.lastTries)
            if (wrong(t))
                latestWrong = std::max<std::int64_t>(latestWrong, t.order);
        if (wrong(latest))
            ranked.push_back({{0, -std::int64_t{latest.order}}, {fact.a, fact.b}});
        else if (latestWrong >= 0)
            ranked.push_back({{1, -latestWrong}, {fact.a, fact.b}});
        else if (fact.state == Fluency::Slow)
            ranked.push_back({{2, -triesTime(fact.lastTries).medianMs.value_or(0)}, {fact.a, fact.b}});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::pair<int, int>> list;
    std::set<std::pair<int, int>> taken;
    for (const auto& [key, fact] : ranked) {
        if (!taken.insert(fact).second)
            continue;
        list.push_back(fact);
        const std::pair<int, int> turnaround{fact.second, fact.first};
        const bool listed = std::any_of(ranked.begin(), ranked.end(), [&](const auto& r) { return r.second == turnaround; });
        if (listed && taken.insert(turnaround).second)
            list.push_back(turnaround);
    }
    return list;
}

}  // namespace app

/*
 * Builds each player's record by replaying practice sessions event by event. tallySessions removes
 * duplicates, sorts, and passes each session to a SessionWalk, which feeds its events to a
 * RecallWatch and books the verdicts in the player's facts, the open game's row and the session's
 * row. Sessions must come in order, since first meetings, latest tries and first-week figures
 * build on the sessions walked before. The remaining functions derive fluency, medians, strategy
 * groups and the sums to practise from those records.
 */
#include "practice/tally/PracticeTally.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "practice/log/PracticeLogFormat.h"

namespace app {

namespace {

constexpr std::int64_t msPerDay = 24LL * 3600 * 1000;

template <typename T>
void keepLatest(std::vector<T>& list, T value, std::size_t most)
{
    // Makes room before adding, so the newest is last: with most 3, [a, b, c] and d become [b, c,
    // d]. `most` must be at least 1, or an empty list would be erased from.
    if (list.size() >= most)
        list.erase(list.begin());
    list.push_back(value);
}

PlayerTally& playerOf(PracticeTally& tally, const std::string& name)
{
    // Inserting at the lower bound keeps the players sorted by name, which this search relies on.
    // An insertion may move the others, so a returned reference is good only until the next new
    // player.
    auto at = std::lower_bound(tally.players.begin(), tally.players.end(), name,
                               [](const PlayerTally& p, const std::string& n) { return p.name < n; });
    if (at == tally.players.end() || at->name != name) {
        at = tally.players.insert(at, PlayerTally{});
        at->name = name;
    }
    return *at;
}

// A session's walk through its events: the games and their dates, the
// ships shown, and what each shot and stand was for its sum (Recall.h).
class SessionWalk {
public:
    // player_ is declared before sessionIndex_, which reads its session count: the index this
    // session's row gets when run() adds it.
    SessionWalk(PracticeTally& tally, const PracticeSession& session)
        : session_(session), player_(playerOf(tally, session.player)),
          recall_(session.formatVersion, tally.options.fluentWithinMs),
          sessionIndex_(static_cast<std::uint32_t>(player_.sessions.size()))
    {
        row_.id = session.id;
        row_.date = dayOf(session.date);
        row_.clock = clockOf(session.startTimeOfDayMs);
        row_.timedToShot = !recall_.timedToFirstKey();
    }

    void run()
    {
        for (const PracticeEvent& e : session_.events)
            event(e);
        // A log that stops without an End event is closed at its last event's time. The verdict
        // goes first, because endGame clears the game_ that take() counts into.
        if (auto verdict = recall_.end(lastMs_))
            take(*verdict);
        if (game_)
            endGame(lastMs_);
        row_.medianRecallMs = medianOf(recallTimes_);
        row_.medianFindingMs = medianOf(findingTimes_);
        row_.fluentSoFar = fluentCount(player_);
        // A session dated by a clock set wrong, years back, counts, but its
        // week is not the player's first unless no session is dated rightly.
        const bool datedRightly = row_.date && *row_.date >= *dayOf(practicelog::firstSessionsDate);
        if (player_.sessions.empty() || (datedRightly && !player_.firstWeekDatedRightly)) {
            player_.firstWeekFrom = row_.date;
            player_.firstWeekDatedRightly = datedRightly;
            player_.pastFirstWeek = false;
        }
        // Undated, a session or the first week, it counts in the first week.
        const std::optional<Day> lastOfFirstWeek = dateAfter(player_.firstWeekFrom, 6);
        // Six days after the first is still inside: a week from 2024-03-01 runs through
        // 2024-03-07. Each session in it overwrites the count, so the last one's stays.
        if (!row_.date || !lastOfFirstWeek || *row_.date <= *lastOfFirstWeek)
            player_.fluentAfterFirstWeek = row_.fluentSoFar;
        else
            player_.pastFirstWeek = true;
        // Added last: the test for a first session above and sessionIndex_ both count only earlier
        // rows.
        player_.sessions.push_back(row_);
    }

private:
    std::int64_t wallMs(std::int64_t ms) const { return session_.startTimeOfDayMs + ms + pausedMs_; }
    // The date of a moment; the day's is made once.
    const std::optional<Day>& dateAt(std::int64_t ms)
    {
        // Past midnight the day number grows: a start at 23:50 (85800000 ms) plus 15 minutes is
        // 86700000 ms, so day 1, and beginGame's remainder gives 00:05.
        const std::int64_t days = wallMs(ms) / msPerDay;
        // datedYet_ is needed because datedDays_ starts at 0, which is also a real day number.
        if (days != datedDays_ || !datedYet_) {
            datedDays_ = days;
            datedYet_ = true;
            dated_ = dateAfter(row_.date, days);
        }
        return dated_;
    }

    void event(const PracticeEvent& e)
    {
        lastMs_ = e.ms;
        // The game's end closes the stand under a ship before the game's row.
        if (auto verdict = recall_.event(e); verdict && game_)
            take(*verdict);
        switch (e.kind) {
        // Shifts the wall time of later events only; dates already given out stay.
        case PracticeEventKind::Pause: pausedMs_ += e.pausedMs; break;
        case PracticeEventKind::Game: beginGame(e); break;
        case PracticeEventKind::Ship: shipShown(e); break;
        case PracticeEventKind::Shot:
            if (game_ && e.hit)
                ++game_->hits;
            break;
        case PracticeEventKind::End:
            if (game_)
                game_->ending = e.ending;
            endGame(e.ms);
            break;
        case PracticeEventKind::Wave:
        case PracticeEventKind::Stand:
        case PracticeEventKind::Key:
        case PracticeEventKind::Crash: break;
        }
    }

    void beginGame(const PracticeEvent& e)
    {
        // A game still open when the next begins ends at that moment.
        if (game_)
            endGame(e.ms);
        GameRow game;
        game.session = session_.id;
        game.date = dateAt(e.ms);
        game.clock = clockOf(wallMs(e.ms) % msPerDay);
        game.settings = e.settings;
        player_.games.push_back(game);
        // Adding another game may move the rows. Within a walk only beginGame adds one, and it
        // sets this pointer anew at once.
        game_ = &player_.games.back();
        gameStartMs_ = e.ms;
        player_.largestAddend = std::max<int>(player_.largestAddend, e.settings.problemRange);
        ++row_.games;
    }

    void endGame(std::int64_t ms)
    {
        if (!game_)
            return;
        // Event times without pausedMs_, which goes into wall times alone.
        game_->playedMs = ms - gameStartMs_;
        row_.playedMs += game_->playedMs;
        game_ = nullptr;
    }

    void shipShown(const PracticeEvent& e)
    {
        FactRecord& fact = player_.fact(e.a, e.b);
        ++fact.shown;
        const std::optional<Day>& date = dateAt(e.ms);
        // shown runs across sessions, so the first meeting is set once, while the last is
        // overwritten at every showing.
        if (fact.shown == 1) {
            fact.firstMet = date;
            fact.firstMetSession = session_.id;
        }
        fact.lastMet = date;
        fact.lastMetSession = session_.id;
    }

    void take(const RecallVerdict& verdict)
    {
        FactRecord& fact = player_.fact(verdict.a, verdict.b);
        using Kind = RecallVerdict::Kind;
        // Every kind but Try returns from this switch: it is counted, but takes no order number
        // and stays out of lastTries, so fluency is not judged by it.
        switch (verdict.kind) {
        case Kind::Found:
            ++fact.found;
            ++row_.found;
            keepLatest(fact.findingMs, verdict.ms, keptTimes);
            findingTimes_.push_back(verdict.ms);
            return;
        case Kind::WrongChoice:
            ++fact.wrongChoices;
            ++row_.wrongChoices;
            ++game_->wrongChoices;
            return;
        case Kind::Untyped:
            ++fact.untyped;
            ++row_.untyped;
            return;
        case Kind::Stepped:
            ++fact.stepped;
            ++row_.stepped;
            return;
        case Kind::Try: break;
        }
        Try attempt = verdict.attempt;
        attempt.session = sessionIndex_;
        attempt.order = player_.tries++;
        keepLatest(fact.lastTries, attempt, std::size_t{3});
        switch (attempt.outcome) {
        case TryOutcome::Right:
            ++fact.firedAt;
            ++fact.right;
            ++row_.answers;
            ++row_.right;
            keepLatest(fact.recallMs, attempt.ms, keptTimes);
            recallTimes_.push_back(attempt.ms);
            // Counts sessions, not tries, up to 2: right in time in sessions 0, 0 and 3 gives 1,
            // 1, 2. The test for 0 is there because lastSessionRightInTime names no real session
            // until the first such try.
            if (attempt.inTime && (fact.sessionsRightInTime == 0 || fact.lastSessionRightInTime != attempt.session)) {
                fact.sessionsRightInTime = std::min(fact.sessionsRightInTime + 1, 2);
                fact.lastSessionRightInTime = attempt.session;
            }
            break;
        case TryOutcome::Wrong:
            ++fact.firedAt;
            ++fact.wrongAnswerCount;
            ++row_.answers;
            ++game_->misses;
            keepLatest(fact.wrongAnswers, verdict.answer, keptWrongAnswers);
            break;
        // No answer was given, so firedAt and answers stay, yet the try already stands in
        // lastTries.
        case TryOutcome::TimedOut:
            ++fact.timedOut;
            ++row_.timedOut;
            break;
        }
    }

    const PracticeSession& session_;
    PlayerTally& player_;
    RecallWatch recall_;
    std::uint32_t sessionIndex_;
    SessionRow row_;
    GameRow* game_ = nullptr;
    std::int64_t gameStartMs_ = 0, lastMs_ = 0, pausedMs_ = 0;
    std::int64_t datedDays_ = 0;
    bool datedYet_ = false;
    std::optional<Day> dated_;
    std::vector<std::int32_t> recallTimes_, findingTimes_;
};

}  // namespace

std::optional<Day> dateAfter(const std::optional<Day>& date, std::int64_t days)
{
    if (!date)
        return std::nullopt;
    // Going through a count of days carries over month ends: 2024-02-28 plus 2 is 2024-03-01.
    return Day{std::chrono::sys_days{*date} + std::chrono::days{days}};
}

void addSession(PracticeTally& tally, const PracticeSession& session)
{
    SessionWalk(tally, session).run();
}

int orderSessions(std::vector<PracticeSession>& sessions)
{
    const std::size_t leftOut = keepEachSessionOnce(
        sessions, [](const PracticeSession& s) { return identityOf(s); },
        [](const PracticeSession& s) { return s.events.size(); });
    // Dates are compared as text, which for YYYY-MM-DD is calendar order; the id settles sessions
    // with the same start.
    std::stable_sort(sessions.begin(), sessions.end(), [](const PracticeSession& x, const PracticeSession& y) {
        return std::tie(x.player, x.date, x.startTimeOfDayMs, x.id) < std::tie(y.player, y.date, y.startTimeOfDayMs, y.id);
    });
    return static_cast<int>(leftOut);
}

bool sessionWanted(const PracticeSession& session, const SessionFilter& filter)
{
    // Both bounds are inclusive. `since` shuts a session out only with onlyWindow set; otherwise
    // earlier sessions pass too.
    return (!filter.player || session.player == *filter.player) && (!filter.until || session.date <= *filter.until) &&
           (!filter.since || !filter.onlyWindow || session.date >= *filter.since);
}

PracticeTally tallySessions(std::vector<PracticeSession> sessions, const ReportOptions& options)
{
    PracticeTally tally;
    tally.options = options;
    tally.duplicatesLeftOut = orderSessions(sessions);
    for (const PracticeSession& session : sessions)
        addSession(tally, session);
    return tally;
}

Fluency fluencyOf(const FactRecord& fact)
{
    return fluencyOf(fact.shown > 0, fact.lastTries, fact.sessionsRightInTime);
}

int fluentCount(const PlayerTally& player)
{
    return static_cast<int>(std::count_if(player.facts.begin(), player.facts.end(),
                                          [](const FactRecord& f) { return fluencyOf(f) == Fluency::Fluent; }));
}

std::optional<std::int64_t> medianOf(std::vector<std::int32_t> times)
{
    if (times.empty())
        return std::nullopt;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    // An even count takes the mean of the middle two, rounded down: 3, 5, 8, 10 gives 6. The sum
    // is made in 64 bits so that two large times cannot overflow.
    return times.size() % 2 == 1 ? times[middle] : (std::int64_t{times[middle - 1]} + times[middle]) / 2;
}

std::optional<std::int64_t> slowerQuartileOf(std::vector<std::int32_t> times)
{
    if (times.size() < 4)
        return std::nullopt;
    std::sort(times.begin(), times.end());
    // The place is three quarters of the count, rounded up: the 3rd of 4 times, the 4th of 5, the
    // 6th of 8.
    return times[(times.size() * 3 + 3) / 4 - 1];
}

Strategy strategyOf(FactRef f)
{
    // The first match wins, so the order of the tests matters: 1+9 belongs here and not to making
    // ten, 5+5 is a double, and 5+6 a near double although it passes ten.
    if (f.a <= 1 || f.b <= 1)
        return Strategy::PlusZeroOrOne;
    if (f.a == f.b)
        return Strategy::Doubles;
    if (f.a - f.b == 1 || f.b - f.a == 1)
        return Strategy::NearDoubles;
    if (f.a + f.b == 10)
        return Strategy::MakingTen;
    if (f.a + f.b > 10)
        return Strategy::CrossingTen;
    return Strategy::Rest;
}

const char* strategyName(Strategy strategy)
{
    switch (strategy) {
    case Strategy::PlusZeroOrOne: return "+0 and +1";
    case Strategy::Doubles: return "doubles";
    case Strategy::NearDoubles: return "near doubles";
    case Strategy::MakingTen: return "making ten";
    case Strategy::CrossingTen: return "crossing ten";
    case Strategy::Rest: return "the rest";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::vector<FactRef> factsToPractise(const PlayerTally& player)
{
    std::vector<PractiseCandidate> candidates;
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b) {
            const FactRecord& fact = player.fact(a, b);
            // A sum shown but never tried is no candidate. The overload that takes the candidates
            // makes the choice and sets the order.
            if (!fact.lastTries.empty())
                candidates.push_back({a, b, fluencyOf(fact), fact.lastTries});
        }
    std::vector<FactRef> facts;
    for (const auto& [a, b] : factsToPractise(candidates))
        facts.push_back({a, b});
    return facts;
}

}  // namespace app

#include "practice/tally/PracticeTally.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <tuple>

#include "practice/log/PracticeLogFormat.h"

namespace app {

namespace {

constexpr std::int64_t msPerDay = 24LL * 3600 * 1000;

std::string clockOf(std::int64_t msOfDay)
{
    const std::int64_t seconds = msOfDay / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

template <typename T>
void keepLatest(std::vector<T>& list, T value, std::size_t most)
{
    if (list.size() >= most)
        list.erase(list.begin());
    list.push_back(value);
}

PlayerTally& playerOf(PracticeTally& tally, const std::string& name)
{
    auto at = std::lower_bound(tally.players.begin(), tally.players.end(), name,
                               [](const PlayerTally& p, const std::string& n) { return p.name < n; });
    if (at == tally.players.end() || at->name != name) {
        at = tally.players.insert(at, PlayerTally{});
        at->name = name;
    }
    return *at;
}

// A session's walk through its events: the ships in the columns, where the
// launcher stands and since when, and what the answer time starts from.
class SessionWalk {
public:
    SessionWalk(PracticeTally& tally, const PracticeSession& session)
        : limitMs_(tally.options.fluentWithinMs), session_(session), player_(playerOf(tally, session.player))
    {
        row_.id = session.id;
        row_.date = session.date;
        row_.clock = clockOf(session.startTimeOfDayMs);
    }

    void run()
    {
        for (const PracticeEvent& e : session_.events)
            event(e);
        if (game_)
            endGame(lastMs_);
        row_.medianRecallMs = medianOf(recall_);
        row_.medianFindingMs = medianOf(finding_);
        row_.fluentSoFar = fluentCount(player_);
        // A session dated by a clock set wrong, years back, counts, but its
        // week is not the player's first unless no session is dated rightly.
        const bool datedRightly = row_.date >= practicelog::firstSessionsDate;
        if (player_.sessions.empty() || (datedRightly && !player_.firstWeekDatedRightly)) {
            player_.firstWeekFrom = row_.date;
            player_.firstWeekDatedRightly = datedRightly;
        }
        if (row_.date <= dateAfter(player_.firstWeekFrom, 6))
            player_.fluentAfterFirstWeek = row_.fluentSoFar;
        player_.sessions.push_back(row_);
    }

private:
    struct Ship {
        int a = 0, b = 0;
        std::int64_t shownMs = 0;
        bool there = false;
    };

    std::int64_t wallMs(std::int64_t ms) const { return session_.startTimeOfDayMs + ms + pausedMs_; }
    // The date of a moment; the day's is made once.
    const std::string& dateAt(std::int64_t ms)
    {
        const std::int64_t days = wallMs(ms) / msPerDay;
        if (days != datedDays_ || dated_.empty()) {
            datedDays_ = days;
            dated_ = dateAfter(session_.date, days);
        }
        return dated_;
    }

    void event(const PracticeEvent& e)
    {
        lastMs_ = e.ms;
        switch (e.kind) {
        case PracticeEventKind::Pause: pausedMs_ += e.pausedMs; break;
        case PracticeEventKind::Game: beginGame(e); break;
        case PracticeEventKind::Wave:
            waveMs_ = answerSetMs_ = e.ms;
            ships_ = {};
            break;
        case PracticeEventKind::Ship: shipShown(e); break;
        case PracticeEventKind::Stand:
            standColumn_ = e.column;
            standMs_ = e.ms;
            break;
        case PracticeEventKind::Shot: shot(e); break;
        case PracticeEventKind::End:
            if (game_)
                game_->ending = e.ending;
            endGame(e.ms);
            break;
        }
    }

    void beginGame(const PracticeEvent& e)
    {
        if (game_)
            endGame(e.ms);
        GameRow game;
        game.session = session_.id;
        game.date = dateAt(e.ms);
        game.clock = clockOf(wallMs(e.ms) % msPerDay);
        game.settings = e.settings;
        player_.games.push_back(game);
        game_ = &player_.games.back();
        gameStartMs_ = e.ms;
        player_.largestAddend = std::max<int>(player_.largestAddend, e.settings.problemRange);
        ++row_.games;
        ships_ = {};
        standColumn_ = 0;
        waveMs_ = lastShotMs_ = standMs_ = answerSetMs_ = e.ms;
    }

    void endGame(std::int64_t ms)
    {
        if (!game_)
            return;
        game_->playedMs = ms - gameStartMs_;
        row_.playedMs += game_->playedMs;
        game_ = nullptr;
    }

    void shipShown(const PracticeEvent& e)
    {
        ships_[static_cast<std::size_t>(e.column)] = {e.a, e.b, e.ms, true};
        FactRecord& fact = player_.fact(e.a, e.b);
        ++fact.shown;
        const std::string& date = dateAt(e.ms);
        if (fact.firstMet.empty()) {
            fact.firstMet = date;
            fact.firstMetSession = session_.id;
        }
        fact.lastMet = date;
        fact.lastMetSession = session_.id;
    }

    void shot(const PracticeEvent& e)
    {
        if (!game_)
            return;
        ++row_.shots;
        if (e.hit) {
            ++game_->hits;
            ++row_.hits;
        } else {
            ++game_->misses;
        }
        const Ship ship = ships_[static_cast<std::size_t>(e.column)];
        // Moving is not answering: the time runs from when the launcher came
        // to stand under the ship with the ship there and the last shot done.
        std::int64_t from = std::max({ship.shownMs, waveMs_, lastShotMs_});
        if (standColumn_ == e.column)
            from = std::max(from, standMs_);
        // In joystick mode the game set the answer at the wave's start or
        // the last hit; from then the child looks for its ship.
        if (e.answerSet)
            from = answerSetMs_;
        const auto took = static_cast<std::int32_t>(std::min<std::int64_t>(e.ms - from, INT32_MAX));
        lastShotMs_ = e.ms;
        if (e.hit)
            answerSetMs_ = e.ms;
        if (!ship.there)
            return;
        FactRecord& fact = player_.fact(ship.a, ship.b);
        if (e.answerSet) {
            // The game set the answer: the child chose a ship, and a miss is
            // a wrong choice rather than a wrong sum.
            if (e.hit) {
                ++fact.found;
                keepLatest(fact.findingMs, took, keptTimes);
                finding_.push_back(took);
            } else {
                ++fact.wrongChoices;
                ++game_->wrongChoices;
            }
            return;
        }
        ++fact.firedAt;
        if (e.hit) {
            ++fact.right;
            keepLatest(fact.recallMs, took, keptTimes);
            recall_.push_back(took);
            keepLatest(fact.lastTries, took <= limitMs_ ? Try::RightInTime : Try::RightSlow, std::size_t{3});
        } else {
            ++fact.wrongAnswerCount;
            keepLatest(fact.wrongAnswers, e.answer, keptWrongAnswers);
            keepLatest(fact.lastTries, Try::Wrong, std::size_t{3});
        }
    }

    std::int64_t limitMs_;
    const PracticeSession& session_;
    PlayerTally& player_;
    SessionRow row_;
    GameRow* game_ = nullptr;
    std::array<Ship, 6> ships_{};
    int standColumn_ = 0;
    std::int64_t standMs_ = 0, waveMs_ = 0, lastShotMs_ = 0, gameStartMs_ = 0, lastMs_ = 0, pausedMs_ = 0;
    std::int64_t answerSetMs_ = 0;
    std::int64_t datedDays_ = 0;
    std::string dated_;
    std::vector<std::int32_t> recall_, finding_;
};

}  // namespace

std::string dateAfter(const std::string& date, std::int64_t days)
{
    int y = 0;
    unsigned m = 0, d = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%d-%u-%u", &y, &m, &d) != 3 || m < 1 || m > 12 || d < 1 ||
        d > 31)
        return "?";
    using namespace std::chrono;
    const year_month_day after{sys_days{year{y} / month{m} / day{d}} + std::chrono::days{days}};
    char text[40];  // room for any int, so that the compiler sees nothing cut
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(after.year()),
                  static_cast<unsigned>(after.month()), static_cast<unsigned>(after.day()));
    return text;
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
    std::stable_sort(sessions.begin(), sessions.end(), [](const PracticeSession& x, const PracticeSession& y) {
        return std::tie(x.player, x.date, x.startTimeOfDayMs, x.id) < std::tie(y.player, y.date, y.startTimeOfDayMs, y.id);
    });
    return static_cast<int>(leftOut);
}

bool sessionWanted(const PracticeSession& session, const SessionFilter& filter)
{
    return (!filter.player || session.player == *filter.player) && (!filter.since || session.date >= *filter.since);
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
    if (fact.shown == 0 && fact.firedAt == 0)
        return Fluency::NeverShown;
    if (fact.firedAt == 0)
        return Fluency::NotAnswered;
    const auto inTime = std::count(fact.lastTries.begin(), fact.lastTries.end(), Try::RightInTime);
    const auto wrong = std::count(fact.lastTries.begin(), fact.lastTries.end(), Try::Wrong);
    if (inTime >= 2)
        return Fluency::Fluent;
    if (fact.lastTries.back() == Try::Wrong || wrong >= 2)
        return Fluency::NeedsPractice;
    return Fluency::Slow;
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
    return times.size() % 2 == 1 ? times[middle] : (std::int64_t{times[middle - 1]} + times[middle]) / 2;
}

std::optional<std::int64_t> slowerQuartileOf(std::vector<std::int32_t> times)
{
    if (times.empty())
        return std::nullopt;
    std::sort(times.begin(), times.end());
    return times[(times.size() * 3 + 3) / 4 - 1];
}

Strategy strategyOf(FactRef f)
{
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
    return "";
}

std::vector<FactRef> factsToPractise(const PlayerTally& player, std::size_t count, std::int64_t fluentWithinMs)
{
    // Smaller keys come first: the state, then within it what makes it worse.
    using Key = std::tuple<int, std::int64_t, std::int64_t>;
    std::vector<std::pair<Key, FactRef>> ranked;
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b) {
            const FactRecord& fact = player.fact(a, b);
            const auto wrongLately = std::count(fact.lastTries.begin(), fact.lastTries.end(), Try::Wrong);
            switch (fluencyOf(fact)) {
            case Fluency::NeedsPractice:
                ranked.push_back({{0, -wrongLately, fact.right - fact.wrongAnswerCount}, {a, b}});
                break;
            case Fluency::Slow:
                if (const auto median = medianOf(fact.recallMs).value_or(0); median > fluentWithinMs)
                    ranked.push_back({{1, -median, 0}, {a, b}});
                break;
            case Fluency::NotAnswered:
            case Fluency::NeverShown:
            case Fluency::Fluent: break;
            }
        }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<FactRef> facts;
    for (const auto& [key, fact] : ranked) {
        if (facts.size() >= count && key != ranked[facts.size() - 1].first)
            break;
        facts.push_back(fact);
    }
    return facts;
}

}  // namespace app

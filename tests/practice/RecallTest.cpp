/*
 * Feeds hand-made practice events one by one to a RecallWatch and compares the verdicts it gives
 * back with a table. The small makers fill in only the fields an event kind needs, and every case
 * starts from the same opening wave, so the order and times of the events decide the result. The
 * later tests skip the watch: they hand ready-made lists of tries to the functions that judge a
 * state, find a median time and order the facts to practise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/tally/Recall.h"

namespace {

using app::Fluency;
using app::PracticeEvent;
using app::PracticeEventKind;
using app::RecallVerdict;
using app::Try;
using app::TryOutcome;
using Kind = RecallVerdict::Kind;

// Base of the other makers: fields beyond time and kind keep the defaults of PracticeEvent.
PracticeEvent event(std::int64_t ms, PracticeEventKind kind)
{
    PracticeEvent e;
    e.ms = ms;
    e.kind = kind;
    return e;
}
// Starts the clock for a ship: standing at 1000 and typing at 4000 makes a try of 3000 ms,
// whatever the time of the wave.
PracticeEvent at(std::int64_t ms, int column)
{
    PracticeEvent e = event(ms, PracticeEventKind::Stand);
    e.column = column;
    return e;
}
// The answer is the whole number shown after the key, not the digit typed: '1' then '0' gives 1,
// then 10, and 'X' after a 9 gives 8.
PracticeEvent key(std::int64_t ms, char typed, int answer)
{
    PracticeEvent e = event(ms, PracticeEventKind::Key);
    e.key = typed;
    e.answer = answer;
    return e;
}
// With set true the shot is a joystick one, where the player looks for the ship that fits a given
// answer; the verdicts are then Found or WrongChoice instead of a try.
PracticeEvent shot(std::int64_t ms, int column, int answer, bool hit, bool set = false)
{
    PracticeEvent e = event(ms, PracticeEventKind::Shot);
    e.column = column;
    e.answer = answer;
    e.hit = hit;
    e.answerSet = set;
    return e;
}
PracticeEvent crash(std::int64_t ms, int column)
{
    PracticeEvent e = event(ms, PracticeEventKind::Crash);
    e.column = column;
    return e;
}

// A game and its first wave at 0: 1 + 9 in column 2, 2 + 3 in column 3.
std::vector<PracticeEvent> opening()
{
    std::vector<PracticeEvent> events{event(0, PracticeEventKind::Game), event(0, PracticeEventKind::Wave)};
    // The sums, 10 and 5, differ, so an answer fits one ship only: 5 is right in column 3 and
    // another ship's sum in column 2.
    for (const auto& [column, a, b] : {std::tuple{2, 1, 9}, std::tuple{3, 2, 3}}) {
        PracticeEvent ship = event(0, PracticeEventKind::Ship);
        ship.column = column;
        ship.a = a;
        ship.b = b;
        events.push_back(ship);
    }
    return events;
}

// The defaults let a case that is no try name just its kind and its two numbers. The outcome and
// inTime are compared for a Try only, ms for a Try and for Found.
struct Verdict {
    Kind kind;
    int a = 0, b = 0;
    TryOutcome outcome = TryOutcome::Right;
    bool inTime = false;
    std::int32_t ms = 0;
};

// Each case worked out by hand, at the limit of 2.9 s.
TEST(Recall, EachShotAndStandCountsAsTheRulesSay)
{
    struct Case {
        const char* what;
        int version;
        std::vector<PracticeEvent> events;  // after the opening
        // In the order the watch gives them. An empty list demands that no event brings a verdict,
        // as when the ship crashes at 3000 after standing from 1000: 2000 ms is still within the
        // limit of 2900.
        std::vector<Verdict> verdicts;
    };
    // Version 2 times a try from standing to the first digit: 4000 - 1000 = 3000 is past 2900, so
    // the answer is right but not in time. A K or X after standing there makes the shot Stepped,
    // even with a digit typed before it. The version 1 cases have no key events, so the time runs
    // to the shot and the limit is wider: 3800 is in time, 4000 is not.
    const std::vector<Case> cases = {
        {"the answer left from before, fired with no key typed", 2, {at(0, 2), shot(400, 2, 10, true)},
         {{Kind::Untyped, 1, 9}}},
        {"an answer stepped with K", 2, {at(0, 2), key(500, 'K', 10), shot(700, 2, 10, true)}, {{Kind::Stepped, 1, 9}}},
        {"a digit, then X", 2, {at(0, 2), key(300, '9', 9), key(500, 'X', 8), shot(700, 2, 8, false)},
         {{Kind::Stepped, 1, 9}}},
        {"two digits: timed to the first", 2, {at(0, 2), key(1500, '1', 1), key(2600, '0', 10), shot(3500, 2, 10, true)},
         {{Kind::Try, 1, 9, TryOutcome::Right, true, 1500}}},
        {"a wrong answer", 2, {at(0, 2), key(800, '3', 3), shot(900, 2, 3, false)},
         {{Kind::Try, 1, 9, TryOutcome::Wrong, true, 800}}},
        {"the first key past the limit", 2, {at(1000, 2), key(4000, '1', 1), key(4100, '0', 10), shot(4200, 2, 10, true)},
         {{Kind::Try, 1, 9, TryOutcome::Right, false, 3000}}},
        {"keys typed before standing there do not count", 2, {key(100, '5', 5), at(600, 3), shot(900, 3, 5, true)},
         {{Kind::Untyped, 2, 3}}},
        {"standing under a ship until it crashes", 2, {at(1000, 2), crash(9000, 2)},
         {{Kind::Try, 1, 9, TryOutcome::TimedOut, false, 8000}}},
        {"another ship crashes", 2, {at(1000, 2), crash(9000, 3)}, {}},
        {"a crash within the limit", 2, {at(1000, 2), crash(3000, 2)}, {}},
        {"the game ends while standing there", 2, {at(1000, 3), event(6000, PracticeEventKind::End)},
         {{Kind::Try, 2, 3, TryOutcome::TimedOut, false, 5000}}},
        {"typed in time but never fired", 2, {at(1000, 2), key(2000, '1', 1), crash(9000, 2)}, {}},
        {"version 1: timed to the shot, with the typing allowed", 1, {at(0, 2), shot(3800, 2, 10, true)},
         {{Kind::Try, 1, 9, TryOutcome::Right, true, 3800}}},
        {"version 1: past the limit and the typing", 1, {at(0, 2), shot(4000, 2, 10, true)},
         {{Kind::Try, 1, 9, TryOutcome::Right, false, 4000}}},
        {"version 1: an untyped shot cannot be told, and is a try", 1, {at(0, 2), shot(400, 2, 10, true)},
         {{Kind::Try, 1, 9, TryOutcome::Right, true, 400}}},
        {"joystick: the ship found, timed from the wave", 2, {at(600, 3), shot(1400, 3, 5, true, true)},
         {{Kind::Found, 2, 3, TryOutcome::Right, false, 1400}}},
        {"joystick: another ship's sum", 2, {at(600, 2), shot(1400, 2, 5, false, true)}, {{Kind::WrongChoice, 1, 9}}},
    };
    for (const Case& c : cases) {
        // A new watch for each case, because it remembers the wave, the place and the keys between
        // events; a shared one would carry one case into the next.
        app::RecallWatch watch(c.version, 2900);
        std::vector<RecallVerdict> verdicts;
        std::vector<PracticeEvent> events = opening();
        events.insert(events.end(), c.events.begin(), c.events.end());
        // The opening goes through the watch as well, so a verdict given too early would spoil the
        // count below.
        for (const PracticeEvent& e : events)
            if (auto v = watch.event(e))
                verdicts.push_back(*v);
        // Must stop the test, not just note the failure: the loop below indexes the expected
        // verdicts by the number received.
        ASSERT_EQ(verdicts.size(), c.verdicts.size()) << c.what;
        for (std::size_t i = 0; i < verdicts.size(); ++i) {
            const Verdict& want = c.verdicts[i];
            const RecallVerdict& got = verdicts[i];
            EXPECT_EQ(got.kind, want.kind) << c.what;
            EXPECT_EQ(std::pair(got.a, got.b), std::pair(want.a, want.b)) << c.what;
            if (want.kind == Kind::Try) {
                EXPECT_EQ(got.attempt.outcome, want.outcome) << c.what;
                EXPECT_EQ(got.attempt.inTime, want.inTime) << c.what;
                EXPECT_EQ(got.attempt.ms, want.ms) << c.what;
            }
            // A found ship has its time in the verdict itself, not in the attempt: 1400 runs from
            // the wave at 0, although the player stood there only from 600.
            if (want.kind == Kind::Found) {
                EXPECT_EQ(got.ms, want.ms) << c.what;
            }
        }
    }
}

// Takes the time last, so that most cases can leave it out, while the braces follow the member
// order of Try. A higher order means a later try.
Try tried(TryOutcome outcome, bool inTime, std::uint32_t session, std::uint32_t order = 0, std::int32_t ms = 1000)
{
    return {outcome, inTime, ms, session, order};
}
constexpr auto R = TryOutcome::Right;
constexpr auto W = TryOutcome::Wrong;

TEST(Recall, AStateNeedsItsEvidence)
{
    struct Case {
        const char* what;
        std::vector<Try> last;
        // Given apart from the tries because it reaches further back than they do: three tries all
        // from session 5 can come with a count of 2.
        int sessionsRightInTime;
        Fluency state;
    };
    // A wrong or timed-out last try, or two wrong among three, needs practice; a single wrong one
    // in the middle only leaves too few tries. Three right are Fluent with two in time and two
    // sessions, but Slow with one in time, even over two sessions.
    const std::vector<Case> cases = {
        {"never tried", {}, 0, Fluency::NotAnswered},
        {"one fast right answer", {tried(R, true, 0)}, 1, Fluency::TooFewTries},
        {"two slow right answers", {tried(R, false, 0), tried(R, false, 1)}, 0, Fluency::TooFewTries},
        {"right, right, wrong", {tried(R, true, 0), tried(R, true, 1), tried(W, true, 2)}, 2, Fluency::NeedsPractice},
        {"wrong, wrong, right", {tried(W, true, 0), tried(W, true, 1), tried(R, true, 2)}, 2, Fluency::NeedsPractice},
        {"stood under it until it crashed", {tried(R, true, 0), tried(TryOutcome::TimedOut, false, 1)}, 1,
         Fluency::NeedsPractice},
        {"three right in time in one session", {tried(R, true, 0), tried(R, true, 0), tried(R, true, 0)}, 1,
         Fluency::TooFewTries},
        {"three right, two in time, over two sessions", {tried(R, true, 0), tried(R, false, 0), tried(R, true, 1)}, 2,
         Fluency::Fluent},
        {"three right in time in the last session, right in time before it too",
         {tried(R, true, 5), tried(R, true, 5), tried(R, true, 5)}, 2, Fluency::Fluent},
        {"three right, one in time", {tried(R, true, 0), tried(R, false, 1), tried(R, false, 1)}, 2, Fluency::Slow},
        {"three right and slow in one session", {tried(R, false, 0), tried(R, false, 0), tried(R, false, 0)}, 0,
         Fluency::Slow},
        {"right around a wrong one", {tried(R, true, 0), tried(W, true, 1), tried(R, true, 1)}, 2, Fluency::TooFewTries},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::fluencyOf(true, c.last, c.sessionsRightInTime), c.state) << c.what;
    // With no tries in either case, the first argument alone tells NeverShown from the NotAnswered
    // of the table.
    EXPECT_EQ(app::fluencyOf(false, {}, 0), Fluency::NeverShown);
}

TEST(Recall, TheTimeShownIsOfTheTriesThatDecide)
{
    // Sorted, the times are 800, 1200 and 5000, so the median is 1200 where a mean would give
    // 2333. The slow try counts too.
    const std::vector<Try> last = {tried(R, true, 0, 0, 1200), tried(R, false, 1, 1, 5000), tried(R, true, 1, 2, 800)};
    const app::TriesTime time = app::triesTime(last);
    EXPECT_EQ(time.medianMs, 1200);
    EXPECT_EQ(time.count, 3);
    // No tries give no median at all, which a caller must tell apart from a time of 0.
    EXPECT_EQ(app::triesTime({}).medianMs, std::nullopt);
}

TEST(Recall, TheLatestWrongComesFirstAndTurnaroundsGoTogether)
{
    // The state comes before the time of the last wrong try: 1 + 1 was wrong at 30, later than 5 +
    // 6 at 20, yet it has too few tries and so follows the facts that need practice. 4 + 3 is in
    // that state too, but moves up behind its turnaround 3 + 4. The slow facts, with medians of
    // 4000 and 3000, come last.
    const std::vector<app::PractiseCandidate> facts = {
        {3, 4, Fluency::NeedsPractice, {tried(R, true, 0, 1), tried(W, true, 1, 10)}},
        {5, 6, Fluency::NeedsPractice, {tried(W, true, 2, 20)}},
        {4, 3, Fluency::TooFewTries, {tried(R, true, 0, 1), tried(W, true, 0, 2), tried(R, true, 1, 3)}},
        {7, 8, Fluency::Slow, {tried(R, false, 0, 4, 5000), tried(R, false, 1, 5, 4000), tried(R, false, 1, 6, 3500)}},
        {6, 6, Fluency::Slow, {tried(R, false, 0, 7, 3000), tried(R, false, 1, 8, 3100), tried(R, true, 1, 9, 900)}},
        {1, 1, Fluency::TooFewTries, {tried(W, true, 2, 30), tried(R, true, 2, 31)}},
        {2, 2, Fluency::Fluent, {tried(R, true, 0, 11), tried(R, true, 1, 12), tried(R, true, 1, 13)}},
    };
    // Compared as a whole, so both the order and the absence of the fluent 2 + 2 are checked.
    const std::vector<std::pair<int, int>> expected = {{5, 6}, {3, 4}, {4, 3}, {1, 1}, {7, 8}, {6, 6}};
    EXPECT_EQ(app::factsToPractise(facts), expected);
}

}  // namespace

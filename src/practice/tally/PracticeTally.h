#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "practice/log/PracticeSession.h"
#include "practice/log/SessionIdentity.h"
#include "practice/tally/DayAndClock.h"
#include "practice/tally/Recall.h"

namespace app {

// The part of the history a report covers. Its sessions give the usage and
// progress figures (sessions, minutes, the weeks); the sums' states are
// judged on the whole history up to its end, unless the report is asked to
// judge from the window alone, when the sessions before it are not tallied.
struct ReportWindow {
    std::optional<std::string> from;  // YYYY-MM-DD, the first day; nothing: from the first session
    std::string to;                   // YYYY-MM-DD, the last day: the report's "today"
    bool judgeInWindow = false;
};
// A child not seen for longer is marked on the class's page: a school week and its weekend.
inline constexpr int absentAfterDays = 7;

struct ReportOptions {
    std::int64_t fluentWithinMs = defaultFluentWithinMs;
    ReportWindow window;
};

inline constexpr int factSide = 10;
inline constexpr int factCount = factSide * factSide;

// What one player did with one fact, over all their sessions.
struct FactRecord {
    int shown = 0;    // ships that carried it
    int firedAt = 0;  // tries with an answer typed for it (keyboard mode; Recall.h)
    int right = 0;    // of those, right
    int timedOut = 0;  // tries that stood under its ship past the limit until it crashed or the game ended
    int untyped = 0;   // shots at it with no answer key since standing there: no tries
    int stepped = 0;   // shots at it with an answer stepped with K or X: no tries
    int found = 0;    // joystick mode: its ship shot with the game's answer
    int wrongChoices = 0;             // joystick mode: its ship shot with another sum's answer
    std::vector<int> wrongAnswers;    // the typed answers that missed it, the latest last (at most keptWrongAnswers)
    int wrongAnswerCount = 0;         // all of them
    std::vector<Try> lastTries;       // at most 3, the latest last: its state and the time shown
    int sessionsRightInTime = 0;      // sessions with a right try in time, counted up to 2
    std::uint32_t lastSessionRightInTime = 0;
    std::vector<std::int32_t> recallMs;   // times of its right tries, the latest keptTimes
    std::vector<std::int32_t> findingMs;  // joystick mode: times to find its ship, the latest keptTimes
    std::optional<Day> firstMet, lastMet;  // the days it was first and last shown; nothing if undated or not shown
    std::string firstMetSession, lastMetSession;
};
inline constexpr std::size_t keptWrongAnswers = 12;
inline constexpr std::size_t keptTimes = 50;

struct GameRow {
    std::string session;
    std::optional<Day> date;  // of its start, pauses counted; nothing if its session is undated
    Clock clock{};
    play::GameSettings settings{};
    int hits = 0;          // as the game counted them
    int misses = 0;        // wrong answers typed
    int wrongChoices = 0;  // joystick mode: shots under the wrong ship, which the game counts as misses
    std::int64_t playedMs = 0;
    GameEnding ending = GameEnding::Unfinished;
};

struct SessionRow {
    std::string id;
    std::optional<Day> date;  // nothing: a journal without a date
    Clock clock{};
    int games = 0;
    std::int64_t playedMs = 0;
    int answers = 0;  // tries with an answer typed (neither left from before nor stepped)
    int right = 0;    // of those, right
    int untyped = 0, stepped = 0, timedOut = 0;  // shots and stands that were no answer typed (Recall.h)
    int found = 0, wrongChoices = 0;              // joystick mode
    bool timedToShot = false;  // a log of version 1: its tries timed to the shot, the typing in the time
    std::optional<std::int64_t> medianRecallMs;   // its right tries
    std::optional<std::int64_t> medianFindingMs;  // joystick mode
    int fluentSoFar = 0;  // facts fluent after it
};

struct PlayerTally {
    std::string name;
    std::array<FactRecord, factCount> facts{};  // index a * 10 + b
    std::vector<SessionRow> sessions;           // in the order played
    std::vector<GameRow> games;
    int largestAddend = 0;  // of the ranges played
    int fluentAfterFirstWeek = 0;
    // The first week's first day: of the first session dated rightly, else
    // of the first session.
    std::optional<Day> firstWeekFrom;
    bool firstWeekDatedRightly = false;
    bool pastFirstWeek = false;  // a session came more than a week after the first
    std::uint32_t tries = 0;     // so far, for the order of tries

    FactRecord& fact(int a, int b) { return facts[static_cast<std::size_t>(a * factSide + b)]; }
    const FactRecord& fact(int a, int b) const { return facts[static_cast<std::size_t>(a * factSide + b)]; }
};

struct PracticeTally {
    ReportOptions options;
    std::vector<PlayerTally> players;  // by name
    int duplicatesLeftOut = 0;
};

// Adds a session to its player's tally. A player's sessions must come in
// the order they were played (orderSessions gives it).
void addSession(PracticeTally& tally, const PracticeSession& session);

// Each session once (of two saves of one session, the longer), ordered by
// player, then date and time of start. Returns how many were left out.
int orderSessions(std::vector<PracticeSession>& sessions);

// Which sessions are tallied: the player's, up to the window's end. The
// window's start leaves the sessions before it out only when the sums are
// judged on the window alone; else they count for the sums' states, and the
// views leave them out of the usage and progress figures.
struct SessionFilter {
    std::optional<std::string> player;
    std::optional<std::string> since;  // YYYY-MM-DD: sessions started that day or later
    std::optional<std::string> until;  // YYYY-MM-DD: sessions started that day or earlier
    bool onlyWindow = false;
};
bool sessionWanted(const PracticeSession& session, const SessionFilter& filter);

// The tally of the sessions, ordered and without duplicates.
PracticeTally tallySessions(std::vector<PracticeSession> sessions, const ReportOptions& options);

Fluency fluencyOf(const FactRecord& fact);
int fluentCount(const PlayerTally& player);

// Sorted copies: the median and the slower quartile (the time three answers
// in four come within); nullopt without any, and no quartile of fewer than
// four (it would be the slowest one).
std::optional<std::int64_t> medianOf(std::vector<std::int32_t> times);
std::optional<std::int64_t> slowerQuartileOf(std::vector<std::int32_t> times);

struct FactRef {
    int a = 0;
    int b = 0;
    bool operator==(const FactRef&) const = default;
};

// The strategy group a fact is learnt by, the first that fits.
enum class Strategy { PlusZeroOrOne, Doubles, NearDoubles, MakingTen, CrossingTen, Rest };
inline constexpr std::array<Strategy, 6> strategies{Strategy::PlusZeroOrOne, Strategy::Doubles, Strategy::NearDoubles,
                                                    Strategy::MakingTen, Strategy::CrossingTen, Strategy::Rest};
Strategy strategyOf(FactRef fact);
const char* strategyName(Strategy strategy);

// The facts to practise next, most needed first, by Recall.h's order: all
// of them; a view that shows fewer says how many more.
std::vector<FactRef> factsToPractise(const PlayerTally& player);

// The day a number of days after a day; nothing for no day.
std::optional<Day> dateAfter(const std::optional<Day>& date, std::int64_t days);

}  // namespace app

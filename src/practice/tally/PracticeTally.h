#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "practice/log/PracticeSession.h"
#include "practice/log/SessionIdentity.h"

namespace app {

// Fact-fluency tools allow about 3 s from the question to the typed answer.
// Here the launcher first comes to stand under the ship; then one or two
// digits and the fire key follow, three keys at a brisk child's pace of
// about three a second: 1 s more.
inline constexpr std::int64_t defaultFluentWithinMs = 4000;

struct ReportOptions {
    std::int64_t fluentWithinMs = defaultFluentWithinMs;
};

inline constexpr int factSide = 10;
inline constexpr int factCount = factSide * factSide;

// How well a fact a + b is known, from its typed answers.
enum class Fluency {
    NeverShown,     // no ship carried it
    NotAnswered,    // shown, but no typed answer was fired at it
    NeedsPractice,  // its last answer, or two of its last three, wrong
    Slow,           // accurate but slow: right last, but not yet right in time twice of the last three
    Fluent,         // right within the time limit in at least 2 of its last 3 tries
};

// One typed answer fired at a fact, as fluency reads it.
enum class Try : std::uint8_t { RightInTime, RightSlow, Wrong };

// What one player did with one fact, over all their sessions.
struct FactRecord {
    int shown = 0;    // ships that carried it
    int firedAt = 0;  // typed answers fired at it (keyboard mode)
    int right = 0;    // of those, right
    int found = 0;    // joystick mode: its ship shot with the game's answer
    int wrongChoices = 0;             // joystick mode: its ship shot with another sum's answer
    std::vector<int> wrongAnswers;    // the typed answers that missed it, the latest last (at most keptWrongAnswers)
    int wrongAnswerCount = 0;         // all of them
    std::vector<Try> lastTries;       // at most 3, the latest last
    std::vector<std::int32_t> recallMs;   // answer times of its right typed answers, the latest keptTimes
    std::vector<std::int32_t> findingMs;  // joystick mode: times to find its ship, the latest keptTimes
    std::string firstMet, lastMet;        // the dates it was first and last shown
    std::string firstMetSession, lastMetSession;
};
inline constexpr std::size_t keptWrongAnswers = 12;
inline constexpr std::size_t keptTimes = 50;

struct GameRow {
    std::string session;
    std::string date;   // YYYY-MM-DD of its start, pauses counted
    std::string clock;  // HH:MM:SS
    play::GameSettings settings{};
    int hits = 0;
    int misses = 0;
    int wrongChoices = 0;  // joystick mode: misses are shots under the wrong ship
    std::int64_t playedMs = 0;
    GameEnding ending = GameEnding::Unfinished;
};

struct SessionRow {
    std::string id;
    std::string date;
    std::string clock;
    int games = 0;
    std::int64_t playedMs = 0;
    int shots = 0;
    int hits = 0;
    std::optional<std::int64_t> medianRecallMs;   // its right typed answers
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
    std::string firstWeekFrom;
    bool firstWeekDatedRightly = false;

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

struct SessionFilter {
    std::optional<std::string> player;
    std::optional<std::string> since;  // YYYY-MM-DD: sessions started that day or later
};
bool sessionWanted(const PracticeSession& session, const SessionFilter& filter);

// The tally of the sessions, ordered and without duplicates.
PracticeTally tallySessions(std::vector<PracticeSession> sessions, const ReportOptions& options);

Fluency fluencyOf(const FactRecord& fact);
int fluentCount(const PlayerTally& player);

// Sorted copies: the median and the slower quartile (the time three answers
// in four come within); nullopt without any.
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

// The facts to practise next, most needed first: those that need practice
// (the most recent wrong answers first), then those right but slower than
// the limit (slowest first). A fact only shown, or right in time but not yet
// twice, is no sign of a weakness. At least `count` when there are as many,
// and every fact that ties with the last one taken.
std::vector<FactRef> factsToPractise(const PlayerTally& player, std::size_t count, std::int64_t fluentWithinMs);

// The date a number of days after a YYYY-MM-DD date; "?" for no date.
std::string dateAfter(const std::string& date, std::int64_t days);

}  // namespace app

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "practice/log/PracticeSession.h"

// What counts as recall of a sum, and how well a sum is known from it
// (docs/PRACTICE.md, "Recall"). Numbers only: the views name them.
namespace app {

// Fact-fluency tools allow 3 s from the question to the answer typed. Here a
// try is timed from standing under the ship to the first answer key, so the
// keys after it and the shot are no longer in the time: the limit is the
// 3 s less what they take. On every session played in the repository
// (bench/answer_keys.py: the whole-game scripts and the kept journals) the
// shot came a median 6 ms after a one-key answer's key and 102 ms after the
// first of two: 3 s less 0.1 s.
inline constexpr std::int64_t defaultFluentWithinMs = 2900;
// A log of version 1 holds no answer keys: its tries are timed to the shot,
// the typing in the time, and judged against the limit and this much more,
// what the limit of those versions allowed for three keys.
inline constexpr std::int64_t typingAllowanceMs = 1000;

// How well a fact a + b is known, from its tries.
enum class Fluency {
    NeverShown,     // no ship carried it
    NotAnswered,    // shown, but never tried
    NeedsPractice,  // its latest try wrong, or two of its last three
    Slow,           // right lately, but not yet twice of its last three in time
    TooFewTries,    // right lately, but fewer than three tries, right in time in one session only, or not three right in a row yet
    Fluent,         // its last three tries right, at least two in time, and right in time in at least two sessions
};

enum class TryOutcome : std::uint8_t {
    Right,
    Wrong,
    TimedOut,  // stood under the ship past the limit until it crashed or the game ended
};

// One try at a sum: an answer the child typed for its ship.
struct Try {
    TryOutcome outcome = TryOutcome::Right;
    bool inTime = false;
    std::int32_t ms = 0;        // from standing under the ship to the first answer key (to the shot in version 1)
    std::uint32_t session = 0;  // which of the player's sessions, from 0
    std::uint32_t order = 0;    // the player's tries, counted in the order made
    bool operator==(const Try&) const = default;
};

// What a shot, or a stand under a ship that ended without one, was for its sum.
struct RecallVerdict {
    enum class Kind {
        Try,          // a try: `attempt` says how it went
        Untyped,      // fired with no answer key typed since standing there (the answer left from before)
        Stepped,      // an answer stepped with K or X to it: counting, not recall
        Found,        // joystick mode: the ship of the game's answer found, in `ms`
        WrongChoice,  // joystick mode: another ship shot
    };
    Kind kind = Kind::Try;
    int a = 0, b = 0;
    Try attempt{};  // Try: its outcome, time and whether in time (session and order are the caller's)
    std::int32_t ms = 0;
    int answer = 0;  // Try, Untyped, Stepped: the answer fired (none for a time-out)
};

// Follows a session's events and tells what each shot, and each stand that
// timed out, was. Its own state is where the ships and the launcher are, and
// the answer keys since the launcher came to stand.
class RecallWatch {
public:
    RecallWatch(int formatVersion, std::int64_t limitMs);
    // The event's verdict, if it makes one.
    std::optional<RecallVerdict> event(const PracticeEvent& e);
    // The session ends: a game still going ends there.
    std::optional<RecallVerdict> end(std::int64_t ms);
    // Whether the tries are timed to the first answer key (or, in a log that
    // holds no keys, to the shot).
    bool timedToFirstKey() const { return keysLogged_; }

private:
    struct Ship {
        int a = 0, b = 0;
        std::int64_t shownMs = 0;
        bool there = false;
    };
    std::int64_t tryStartMs(int column) const;
    std::optional<RecallVerdict> shot(const PracticeEvent& e);
    // Standing under a ship that crashed, or in a game that ended, past the limit.
    std::optional<RecallVerdict> timedOut(std::int64_t ms, int crashedColumn);
    void standAnew();

    bool keysLogged_;
    std::int64_t limitMs_;
    std::array<Ship, 6> ships_{};
    int standColumn_ = 0;
    std::int64_t standMs_ = 0, waveMs_ = 0, lastShotMs_ = 0, answerSetMs_ = 0;
    std::int64_t firstKeyMs_ = -1;  // the first answer key since standing under the ship
    bool stepped_ = false;
    bool inGame_ = false;
};

// The state of a fact from its last tries (at most three, the latest last)
// and in how many of the player's sessions it was answered right in time
// (two is as many as it needs to know).
Fluency fluencyOf(bool shown, std::span<const Try> lastTries, int sessionsRightInTime);

// The time shown beside the state: the median of the same tries, and how many.
struct TriesTime {
    std::optional<std::int64_t> medianMs;
    int count = 0;
};
TriesTime triesTime(std::span<const Try> lastTries);

// A fact and what the list to practise ranks it by.
struct PractiseCandidate {
    int a = 0, b = 0;
    Fluency state = Fluency::NeverShown;
    std::vector<Try> lastTries;  // at most three, the latest last
};

// The facts to practise next, most needed first: those whose latest try was
// wrong, the most recent first; then those with a wrong one among their
// last three, the most recent wrong first; then the slow ones, slowest
// first. A fact's turnaround (b + a) comes right after it when it is in the
// list too. All of them: a view that shows fewer says how many more.
std::vector<std::pair<int, int>> factsToPractise(std::span<const PractiseCandidate> facts);

}  // namespace app

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/tally/PracticeTally.h"

namespace app {

// One table of the report: for people (text, HTML) and for programs (CSV)
// alike. Numbers are bare (no units, no "%"); a cell is right-aligned when
// it holds one.
struct ReportTable {
    std::string kind;   // its name in CSV: "sessions", "facts", ...
    std::string title;  // its heading for people
    std::vector<std::string> columns;
    std::vector<bool> numeric;  // per column
    std::vector<std::vector<std::string>> rows;
};

// For people, long lists are cut: "5, 18, 1 +6 more". For programs, whole.
enum class ListCut { Cut, Whole };

// The report's tables of one player: sessions, days, games, the sums met,
// the strategy groups.
// Times of answers are judged against limitMs, and shown to the ms where a
// tenth would round them to its other side.
std::vector<ReportTable> playerTables(const PlayerTally& player, ListCut cut, std::int64_t limitMs = defaultFluentWithinMs);
// A player's line in the class's table, in numbers: the views format it.
struct ClassRow {
    std::string name;  // as kept ("" for a journal's, which names nobody)
    std::string shownName;
    std::size_t sessions = 0, days = 0;
    std::int64_t playedMs = 0;
    int answers = 0, right = 0;  // answers typed (SessionRow)
    int fluent = 0, factsInRange = 0;
    std::optional<int> gainSinceFirstWeek;  // none before a week has passed
    std::string lastPlayed;  // YYYY-MM-DD, or empty
    std::vector<FactRef> weakest;
};

// The class: one row a player, and for each sum how many are fluent in it.
// Kept as each player's part is done, so that their sessions can go.
struct ClassTally {
    std::vector<ClassRow> rows;
    std::array<int, factCount> fluentIn{};
    std::size_t players = 0;
};
void addToClass(ClassTally& tally, const PlayerTally& player);
std::vector<ReportTable> classTables(const ClassTally& tally, ListCut cut);
std::vector<ReportTable> classTables(const PracticeTally& tally, ListCut cut);

// The items joined by ", ", as many as fit in `width` characters with the
// rest told as " +N more".
std::string cutList(const std::vector<std::string>& items, std::size_t width);

// What the report says of a player before their tables, built once for
// every view: how many sums are fluent of those in range, and the sums to
// practise next with their states ("6 + 7 (needs practice)").
struct PlayerSummary {
    std::string name;  // as the report names them
    int fluent = 0, inRange = 0, fluentAfterFirstWeek = 0;
    std::size_t sessions = 0;
    std::vector<std::string> toPractise;  // the first few
    std::size_t morePractise = 0;         // how many more there are
    bool pastFirstWeek = false;           // a session came more than a week after the first
};
PlayerSummary playerSummary(const PlayerTally& player, const ReportOptions& options);

// A column as people read it: its CSV name with spaces ("first met date").
std::string columnLabel(std::string_view column);

std::string factName(FactRef fact);
// The player as the report names them: "(no name)" for a journal's, which names nobody.
std::string playerName(const PlayerTally& player);
std::string fluencyName(Fluency fluency);
std::string secondsText(std::optional<std::int64_t> ms);  // "2.4", or "" for none
std::string answerSecondsText(std::optional<std::int64_t> ms, std::int64_t limitMs);
std::string limitText(std::int64_t ms);  // the limit as given: "2.9", "3.999"
std::string countedText(int count, std::string_view one, std::string_view many);  // "1 session", "2 sessions"
// The rules the report counts by, in words, for the head of every view.
std::string rulesText(std::int64_t limitMs);
// The list to practise as the views show it, "+N more" where it is cut,
// and the headline: fluent of those in range, after the first week once a
// week has passed, and the sessions.
std::string practiseText(const PlayerSummary& summary);
std::string headlineText(const PlayerSummary& summary);
std::string minutesText(std::int64_t ms);                 // "12.5"
std::string percentText(int part, int whole);             // "85.0", or "" for none

}  // namespace app

#pragma once

#include <array>
#include <string>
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
std::vector<ReportTable> playerTables(const PlayerTally& player, ListCut cut);
// A player's line in the class's table, in numbers: the views format it.
struct ClassRow {
    std::string name;  // as kept ("" for a journal's, which names nobody)
    std::string shownName;
    std::size_t sessions = 0, days = 0;
    std::int64_t playedMs = 0;
    int shots = 0, hits = 0;
    int fluent = 0, factsInRange = 0, gainSinceFirstWeek = 0;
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
void addToClass(ClassTally& tally, const PlayerTally& player, std::int64_t fluentWithinMs);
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
    std::vector<std::string> toPractise;
};
PlayerSummary playerSummary(const PlayerTally& player, const ReportOptions& options);

std::string factName(FactRef fact);
// The player as the report names them: "(no name)" for a journal's, which names nobody.
std::string playerName(const PlayerTally& player);
std::string fluencyName(Fluency fluency);
std::string secondsText(std::optional<std::int64_t> ms);  // "2.4", or "" for none
std::string minutesText(std::int64_t ms);                 // "12.5"
std::string percentText(int part, int whole);             // "85.0", or "" for none

}  // namespace app

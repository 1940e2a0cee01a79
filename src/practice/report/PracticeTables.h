#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "practice/report/ReportCell.h"
#include "practice/tally/PracticeTally.h"

namespace app {

// One table of the report: for people (text, HTML) and for programs (CSV)
// alike, its cells as what they are (ReportCell), which the views only give
// their text. Numbers are bare (no units, no "%"); a column is right-aligned
// when it holds them.
struct ReportTable {
    std::string kind;   // its name in CSV: "sessions", "facts", ...
    std::string title;  // its heading for people
    std::vector<std::string> columns;
    std::vector<bool> numeric;  // per column
    std::vector<std::vector<ReportCell>> rows;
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
    std::optional<CalendarDay> lastPlayed;  // none without a session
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

// A sum with its state, as the views write it: "6 + 7 (needs practice)".
struct FactState {
    FactRef fact;
    Fluency state = Fluency::NeverShown;
};
std::string factStateText(FactState fact);

// What the report says of a player before their tables, built once for
// every view: how many sums are fluent of those in range, and the sums to
// practise next with their states.
struct PlayerSummary {
    std::string name;  // as the report names them
    int fluent = 0, inRange = 0, fluentAfterFirstWeek = 0;
    std::size_t sessions = 0;
    std::vector<FactState> toPractise;
};
PlayerSummary playerSummary(const PlayerTally& player, const ReportOptions& options);

// A column as people read it: its CSV name with spaces ("first met date").
std::string columnLabel(std::string_view column);

std::string factName(FactRef fact);
// The player as the report names them: "(no name)" for a journal's, which names nobody.
std::string playerName(const PlayerTally& player);
std::string fluencyName(Fluency fluency);
std::string secondsText(std::optional<std::int64_t> ms);  // "2.4", or "" for none

}  // namespace app

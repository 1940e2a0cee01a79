/*
 * Turns tallied practice into tables of strings and the short phrases around them. playerTables
 * lays out one player's tables in a fixed order; addToClass folds a player into a ClassTally that
 * the caller keeps, and classTables and classOverview lay that tally out. The small text functions
 * make the cells, and a missing time or share becomes an empty string. Cells match columns by
 * position alone, so a table's column list and its row initialiser must change together. forPeople
 * works afterwards on a finished table, picking out columns by name, so renaming a column can
 * change what people see.
 */
#include "practice/report/PracticeTables.h"

#include "practice/names/SafeText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "practice/report/FluencyLegend.h"
#include "practice/tally/PlayerCounts.h"


namespace app {

namespace {

// The widest a list in a text column may run.
constexpr std::size_t wrongAnswersWidth = 14;
// Shared by three lists of the players table: weakest, getting_wrong and right_but_slow.
constexpr std::size_t weakestWidth = 30;
constexpr std::size_t overviewListWidth = 24;
// How many sums playerSummary names; the rest go into morePractise as a number.
constexpr std::size_t practiseCount = 6;

std::string endingName(GameEnding ending)
{
    switch (ending) {
    case GameEnding::RunTimeOver: return "run time over";
    case GameEnding::EndedWithT: return "ended with T";
    case GameEnding::ThirdCrash: return "third crash";
    case GameEnding::LeftProgram: return "left the program";
    case GameEnding::Unfinished: return "unfinished";
    }
    // Reached only by a value outside the named endings, which then shows as an empty cell.
    return "";
}

// The width counts only for a cut list; a whole one is joined at any length.
std::string listOf(const std::vector<std::string>& items, ListCut cut, std::size_t width)
{
    return cut == ListCut::Cut ? cutList(items, width) : joinedList(items);
}

// Each pair is a column's name and whether it holds numbers. Filling both vectors in one loop
// keeps columns and numeric the same length, which forPeople relies on when it erases from both at
// one index. The rows are left for the caller to add.
ReportTable table(std::string kind, std::string title, std::vector<std::pair<std::string, bool>> columns)
{
    ReportTable t;
    t.kind = std::move(kind);
    t.title = std::move(title);
    for (auto& [name, numeric] : columns) {
        t.columns.push_back(name);
        t.numeric.push_back(numeric);
    }
    return t;
}

// Keeps the order given. That matters when the names go on to cutList, which keeps the front of
// the list and counts the rest.
std::vector<std::string> namesOf(const std::vector<FactRef>& facts)
{
    std::vector<std::string> names;
    for (FactRef f : facts)
        names.push_back(factName(f));
    return names;
}

// A sum never shown has no days; one shown in an undated session "?".
std::string metText(const FactRecord& fact, const std::optional<Day>& day)
{
    return fact.shown == 0 ? std::string{} : dayText(day, undatedInSession);
}

}  // namespace

// An item is taken only if it fits together with the "+N more" that would have to follow it, so a
// later cut always has room for its suffix. With width 14 and the items 5, 18, 1, 7: "5" is taken,
// "5, 18" would need 13 with " +2 more" and is taken, "5, 18, 1" would need 16, so the result is
// "5, 18 +2 more". An empty list gives an empty string. The width is counted in bytes.
std::string cutList(const std::vector<std::string>& items, std::size_t width)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string next = (i ? ", " : "") + items[i];
        const std::size_t left = items.size() - i - 1;
        // The last item has nothing after it, so it need not leave room for a suffix.
        const std::string more = left ? " +" + std::to_string(left) + " more" : "";
        // Room for this item and for the word about those after it.
        const std::string restAfter = " +" + std::to_string(items.size() - i) + " more";
        // The first item is taken even when it is too wide, so the text never consists of a bare
        // "+N more"; the result can then be longer than the width.
        if (text.size() + next.size() + more.size() > width && i > 0)
            return text + restAfter;
        text += next;
    }
    return text;
}

std::string columnLabel(std::string_view column)
{
    std::string label(column);
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

std::string factName(FactRef f)
{
    return std::to_string(f.a) + " + " + std::to_string(f.b);
}

// Only the views for people use this placeholder: playerTables and the uncut class table pass the
// kept name through shownText alone.
std::string playerName(const PlayerTally& player)
{
    return player.name.empty() ? "(no name)" : shownText(player.name);
}

std::string fluencyName(Fluency fluency)
{
    return std::string(fluencyLook(fluency).name);
}

// Rounds to a tenth, so 2449 ms reads "2.4". No time gives an empty text and not "0.0", which
// would read as a very quick answer.
std::string secondsText(std::optional<std::int64_t> ms)
{
    if (!ms)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(*ms) / 1000.0);
    return text;
}

// The shown text must fall on the same side of the limit as the time itself. With a limit of 4000,
// 4001 would read "4.0", which is not over the limit although the time is, so "4.001" is given;
// 3960 also reads "4.0" but stays within on both counts and is left so. With a limit of 3999, that
// same 3960 is given as "3.960".
std::string answerSecondsText(std::optional<std::int64_t> ms, std::int64_t limitMs)
{
    // A tenth of a second may round a time to the limit's other side: such
    // a time is shown to the ms, so that 4.001 is not read as 4.0.
    const std::string tenths = secondsText(ms);
    // The test of ms has to come first: without a time tenths is empty, and std::stod throws on an
    // empty string. lround brings the parsed seconds back to whole ms, so that a floating-point
    // remainder cannot tip the comparison.
    if (ms && (*ms > limitMs) != (std::lround(std::stod(tenths) * 1000) > limitMs)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(*ms) / 1000.0);
        return text;
    }
    return tenths;
}

// Uses the fewest decimals, from one up, that lose nothing of the limit: 4000 gives "4.0", 2950
// gives "2.95" and 3999 gives "3.999".
std::string limitText(std::int64_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, ms % 100 == 0 ? "%.1f" : ms % 10 == 0 ? "%.2f" : "%.3f",
                  static_cast<double>(ms) / 1000.0);
    return text;
}

// Only a count of exactly 1 takes the singular, so zero reads "0 sessions".
std::string countedText(int count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}


// Only the two time limits are worked out here, the older one being the limit plus the typing
// allowance. The counts in the prose, such as the last 3 tries or the 2 sessions, are fixed words,
// so a change to how fluency is judged has to be made in this text as well.
std::string rulesText(std::int64_t limitMs)
{
    const std::string limit = limitText(limitMs), older = limitText(limitMs + typingAllowanceMs);
    return "A try at a sum is an answer typed for its ship: it runs from the moment the launcher came to stand "
           "under the ship, with the ship there, to the first answer key, and is in time within " + limit +
           " s. A shot with no answer key typed since standing there (the answer left from before) and an answer "
           "stepped with K or X are no tries: they are counted apart, as untyped and stepped. Standing under a ship "
           "past the limit until it crashes or the game ends is a try, not in time, and counts as wrong. A sum is "
           "fluent when its last 3 tries were right, at least 2 in time, and it was right in time in at least 2 "
           "sessions; needs practice when its latest try, or 2 of its last 3, were wrong; accurate but slow when "
           "right lately but not yet twice of its last 3 in time; too few tries yet when right lately but with fewer "
           "than 3 tries, right in time in one session only, or not yet 3 right in a row. Its time is the median of those last tries, with their count; the "
           "slower quartile is of its last right tries, from 4 of them. Accuracy is of the answers typed. In "
           "joystick mode the game sets the answer and the child finds its ship: that time is finding, not recall, "
           "and a shot at another ship is a wrong choice, not a wrong sum. a + b and b + a are counted apart, as a "
           "child may know one and not the other; the list to practise puts them together. Logs of version 1 hold "
           "no answer keys: their tries are timed to the shot, the typing in the time, and in time within " + older +
           " s.";
}

// Rounds to a tenth of a minute: 90000 ms gives "1.5".
std::string minutesText(std::int64_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ms) / 60000.0);
    return text;
}

// A whole of zero gives an empty text, which avoids the division and keeps "nothing answered"
// apart from "0.0", nothing right. 17 of 20 gives "85.0"; starting from 100.0 makes the sum a
// floating-point one.
std::string percentText(int part, int whole)
{
    if (whole == 0)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 100.0 * part / whole);
    return text;
}

// Counts over everything the player has done: the options are not used, so a report window does
// not narrow these figures as it does the rows of playerTables.
PlayerSummary playerSummary(const PlayerTally& player, const ReportOptions&)
{
    // Filled by position, so the values must follow the order of the fields in PlayerSummary. The
    // empty braces are toPractise, filled below.
    PlayerSummary summary{playerName(player), fluentCount(player), factsInRange(player), player.fluentAfterFirstWeek,
                          player.sessions.size(), {}};
    summary.pastFirstWeek = player.pastFirstWeek;
    const std::vector<FactRef> facts = factsToPractise(player);
    for (std::size_t i = 0; i < facts.size() && i < practiseCount; ++i)
        summary.toPractise.push_back(factName(facts[i]) + " (" +
                                     fluencyName(fluencyOf(player.fact(facts[i].a, facts[i].b))) + ")");
    // Cannot go below zero, as toPractise took at most one entry for each fact. With 9 facts, 6
    // are named and 3 are left over.
    summary.morePractise = facts.size() - summary.toPractise.size();
    return summary;
}

// Puts the named sums first and then the leftover count, as in "..., +3 more". The leftover count
// is above zero only when playerSummary has named its full six, so the comma before it always
// follows an item.
std::string practiseText(const PlayerSummary& summary)
{
    std::string text;
    for (const std::string& item : summary.toPractise)
        text += (text.empty() ? "" : ", ") + item;
    if (summary.morePractise > 0)
        text += ", +" + std::to_string(summary.morePractise) + " more";
    return text.empty() ? "nothing yet" : text;
}

// The part about the first week is left out until pastFirstWeek is set, since before that there is
// nothing to compare with. A full line reads "12 of 100 sums fluent, 5 after the first week, 8
// sessions".
std::string headlineText(const PlayerSummary& summary)
{
    return std::to_string(summary.fluent) + " of " + std::to_string(summary.inRange) + " sums fluent" +
           (summary.pastFirstWeek ? ", " + std::to_string(summary.fluentAfterFirstWeek) + " after the first week" : "") +
           ", " + countedText(static_cast<int>(summary.sessions), "session", "sessions");
}

// Gives the tables in the order sessions, days, games, facts, groups, weeks. The window filters
// the rows of the first three and is handed to summariseChild for the weeks; the facts and groups
// cover the player's whole record. The cut affects only the list of wrong answers.
std::vector<ReportTable> playerTables(const PlayerTally& player, const ReportOptions& options, ListCut cut)
{
    const ReportWindow& window = options.window;
    const std::int64_t limitMs = options.fluentWithinMs;
    const std::string who = shownText(player.name);
    std::vector<ReportTable> tables;

    ReportTable sessions = table("sessions", "Sessions",
                                 {{"player", false}, {"session", false}, {"date", false}, {"time", false},
                                  {"games", true}, {"minutes", true}, {"answers", true}, {"right", true},
                                  {"accuracy", true}, {"timed_out", true}, {"untyped", true}, {"stepped", true},
                                  {"found", true}, {"wrong_choices", true}, {"answer_seconds", true},
                                  {"finding_seconds", true}, {"fluent_so_far", true}, {"timed_to", false}});
    // Accuracy is left blank for a session with no typed answers. Only the answer time is held
    // against the limit; the finding time is plainly rounded, as finding a ship is not judged by
    // that limit.
    for (const SessionRow& s : player.sessions)
        if (inWindow(s.date, undatedSession, window))
            sessions.rows.push_back({who, shownText(s.id), dayText(s.date, undatedSession), clockText(s.clock), std::to_string(s.games), minutesText(s.playedMs),
                                     std::to_string(s.answers), std::to_string(s.right), percentText(s.right, s.answers),
                                     std::to_string(s.timedOut), std::to_string(s.untyped), std::to_string(s.stepped),
                                     std::to_string(s.found), std::to_string(s.wrongChoices),
                                     answerSecondsText(s.medianRecallMs, limitMs), secondsText(s.medianFindingMs),
                                     std::to_string(s.fluentSoFar), s.timedToShot ? "shot" : "first key"});
    tables.push_back(sessions);

    ReportTable days = table("days", "Days",
                             {{"player", false}, {"date", false}, {"sessions", true}, {"minutes", true},
                              {"answers", true}, {"right", true}, {"accuracy", true}, {"fluent_at_end", true}});
    // Days are tested against the window with the same undated marker as sessions, so both tables
    // treat a missing date alike.
    for (const DayCount& d : daysOf(player))
        if (inWindow(d.date, undatedSession, window))
            days.rows.push_back({who, dayText(d.date, undatedSession), std::to_string(d.sessions), minutesText(d.playedMs), std::to_string(d.answers),
                                 std::to_string(d.right), percentText(d.right, d.answers), std::to_string(d.fluentAtEnd)});
    tables.push_back(days);

    ReportTable games = table("games", "Games",
                              {{"player", false}, {"session", false}, {"date", false}, {"time", false},
                               {"skill", true}, {"up_to", true}, {"minutes_set", true}, {"control", false},
                               {"hits", true}, {"misses", true}, {"wrong_choices", true}, {"minutes", true},
                               {"ended", false}});
    // Games use undatedInSession where sessions and days use undatedSession. The filter and the
    // date cell must be given the same marker, or a row could be kept under one reading and dated
    // under the other.
    for (const GameRow& g : player.games)
        if (inWindow(g.date, undatedInSession, window))
            games.rows.push_back({who, shownText(g.session), dayText(g.date, undatedInSession), clockText(g.clock), std::to_string(g.settings.skillLevel),
                              std::to_string(g.settings.problemRange), std::to_string(g.settings.runTimeMinutes),
                              g.settings.joystickControl != 0 ? "joystick" : "keyboard", std::to_string(g.hits),
                              std::to_string(g.misses), std::to_string(g.wrongChoices), minutesText(g.playedMs),
                              endingName(g.ending)});
    tables.push_back(games);

    ReportTable facts = table("facts", "Sums met",
                              {{"player", false}, {"sum", false}, {"a", true}, {"b", true}, {"state", false},
                               {"shown", true}, {"fired_at", true}, {"right", true}, {"timed_out", true},
                               {"untyped", true}, {"stepped", true}, {"wrong_answers", false},
                               {"answer_seconds", true}, {"of_tries", true}, {"slower_quartile_seconds", true}, {"found", true},
                               {"wrong_choices", true}, {"finding_seconds", true}, {"first_met_date", false},
                               {"first_met_session", false}, {"last_met_date", false}, {"last_met_session", false}});
    // Walks the full square, so a + b and b + a each get a row of their own, sorted by a and then
    // b.
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b) {
            const FactRecord& f = player.fact(a, b);
            // Leaves out sums never met. One with tries but never counted as shown still gets its
            // row, and metText then leaves its dates empty.
            if (f.shown == 0 && f.lastTries.empty())
                continue;
            std::vector<std::string> wrong;
            // Wrong answers that were counted but are not in the kept list: 12 counted with 10
            // kept gives 2. The size is cast before the subtraction so that it is done in signed
            // numbers.
            const int earlier = f.wrongAnswerCount - static_cast<int>(f.wrongAnswers.size());
            for (int answer : f.wrongAnswers)
                wrong.push_back(std::to_string(answer));
            std::string wrongText = listOf(wrong, cut, wrongAnswersWidth);
            // Put in front after the list was cut, so this prefix comes on top of
            // wrongAnswersWidth. The order reads in time: the uncounted earlier ones first, then
            // those kept.
            if (earlier > 0)
                wrongText = "+" + std::to_string(earlier) + " earlier, " + wrongText;
            // The answer time is the median of the last tries, and of_tries tells how many that
            // rests on. The slower quartile comes from recallMs, a different set of times, so the
            // two need not agree in count.
            facts.rows.push_back({who, factName({a, b}) + " = " + std::to_string(a + b), std::to_string(a),
                                  std::to_string(b), fluencyName(fluencyOf(f)), std::to_string(f.shown),
                                  std::to_string(f.firedAt), std::to_string(f.right), std::to_string(f.timedOut),
                                  std::to_string(f.untyped), std::to_string(f.stepped), wrongText,
                                  answerSecondsText(triesTime(f.lastTries).medianMs, limitMs),
                                  std::to_string(f.lastTries.size()), secondsText(slowerQuartileOf(f.recallMs)),
                                  std::to_string(f.found), std::to_string(f.wrongChoices),
                                  secondsText(medianOf(f.findingMs)), metText(f, f.firstMet), shownText(f.firstMetSession), metText(f, f.lastMet),
                                  shownText(f.lastMetSession)});
        }
    tables.push_back(facts);

    ReportTable groups = table("groups", "Sums by strategy",
                               {{"player", false}, {"group", false}, {"sums", true}, {"met", true},
                                {"fluent", true}, {"too_few_tries", true}, {"slow", true}, {"needs_practice", true},
                                {"fired_at", true}, {"right", true}, {"accuracy", true}});
    // Accuracy here is right over fired at, while the sessions and days tables divide by answers,
    // so the percentages are not directly comparable.
    for (const StrategyCount& c : strategyCountsOf(player))
        groups.rows.push_back({who, strategyName(c.strategy), std::to_string(c.sums), std::to_string(c.met),
                               std::to_string(c.fluent), std::to_string(c.tooFewTries), std::to_string(c.slow),
                               std::to_string(c.needsPractice),
                               std::to_string(c.firedAt), std::to_string(c.right), percentText(c.right, c.firedAt)});
    tables.push_back(groups);

    ReportTable weeks = table("weeks", "Sums fluent by week",
                              {{"player", false}, {"week_from", false}, {"sessions", true}, {"minutes", true},
                               {"fluent_at_end", true}});
    // The weeks come from the same summariseChild that addToClass uses, so a player's own table
    // and the class's figures rest on one calculation.
    for (const WeekPoint& w : summariseChild(player, window).weeks)
        weeks.rows.push_back({who, w.monday, std::to_string(w.sessions), minutesText(w.playedMs),
                              std::to_string(w.fluentAtEnd)});
    tables.push_back(weeks);
    return tables;
}

// Reduces a player to one row and adds their fluent sums to the class's counts; afterwards the
// tally needs nothing more from the player. Sessions, days, minutes and answers are counted within
// the window, while fluency, the gain, the last day played and the weakest sums are taken from the
// whole record. Adding the same player twice would count them twice.
void addToClass(ClassTally& tally, const PlayerTally& p, const ReportOptions& options)
{
    ClassRow row;
    row.name = p.name;
    row.shownName = playerName(p);
    // inWindow gives true or false, which adds 1 or 0.
    for (const DayCount& d : daysOf(p))
        row.days += inWindow(d.date, undatedSession, options.window);
    for (const SessionRow& s : p.sessions)
        if (inWindow(s.date, undatedSession, options.window)) {
            ++row.sessions;
            row.playedMs += s.playedMs;
            row.answers += s.answers;
            row.right += s.right;
        }
    row.fluent = fluentCount(p);
    row.factsInRange = factsInRange(p);
    // Left unset before a week has passed, so the table shows a blank and not a gain of 0. The
    // gain is negative when sums once fluent no longer are.
    if (p.pastFirstWeek)
        row.gainSinceFirstWeek = row.fluent - p.fluentAfterFirstWeek;
    // Takes the last session as stored, whatever the window, so it relies on the sessions being
    // kept in the order played.
    row.lastPlayed = p.sessions.empty() ? "" : dayText(p.sessions.back().date, undatedSession);
    row.weakest = factsToPractise(p);
    row.child = summariseChild(p, options.window);
    // The row is moved from here on and must not be read again; the loop below works from the
    // player.
    tally.rows.push_back(std::move(row));
    // Uses one flat index for both arrays, and classTables reads fluentIn at a * factSide + b, so
    // the player's facts must lie in that same order.
    for (std::size_t f = 0; f < p.facts.size(); ++f)
        tally.fluentIn[f] += fluencyOf(p.facts[f]) == Fluency::Fluent;
    ++tally.players;
}

// Gives two tables: a row for each player, then a square with the number of players fluent in each
// sum. The rows keep the order in which addToClass was called.
std::vector<ReportTable> classTables(const ClassTally& tally, ListCut cut)
{
    std::vector<ReportTable> tables;
    ReportTable players = table("players", "Players",
                                {{"player", false}, {"sessions", true}, {"days", true}, {"minutes", true},
                                 {"accuracy", true}, {"fluent", true}, {"sums_in_range", true},
                                 {"gain_since_first_week", true}, {"last_played", false}, {"weakest", false},
                                 {"minutes_this_week", true}, {"minutes_last_week", true},
                                 {"days_since_played", true}, {"fluent_change_this_week", true},
                                 {"getting_wrong", false}, {"right_but_slow", false}});
    for (const ClassRow& r : tally.rows) {
        const ChildSummary& c = r.child;
        // A cut table is for people and shows the placeholder for a missing name; a whole one
        // carries the kept name through shownText. An unset gain or day count becomes an empty
        // cell, as a 0 would be a real figure.
        players.rows.push_back({cut == ListCut::Cut ? r.shownName : shownText(r.name), std::to_string(r.sessions),
                                std::to_string(r.days), minutesText(r.playedMs), percentText(r.right, r.answers),
                                std::to_string(r.fluent), std::to_string(r.factsInRange),
                                r.gainSinceFirstWeek ? std::to_string(*r.gainSinceFirstWeek) : "", r.lastPlayed,
                                listOf(namesOf(r.weakest), cut, weakestWidth), minutesText(c.thisWeekMs),
                                minutesText(c.lastWeekMs),
                                c.daysSincePlayed ? std::to_string(*c.daysSincePlayed) : std::string(),
                                std::to_string(c.fluentChangeThisWeek), listOf(namesOf(c.wrong), cut, weakestWidth),
                                listOf(namesOf(c.slow), cut, weakestWidth)});
    }
    tables.push_back(players);

    ReportTable fluentIn = table("class", "Players fluent in each sum (a down, b across)", {{"a", true}});
    // The columns b0, b1 and so on follow factSide, so the heading grows with the rows below; each
    // name needs its entry in numeric.
    for (int b = 0; b < factSide; ++b) {
        fluentIn.columns.push_back("b" + std::to_string(b));
        fluentIn.numeric.push_back(true);
    }
    for (int a = 0; a < factSide; ++a) {
        std::vector<std::string> row{std::to_string(a)};
        // The sum a + b sits at a * factSide + b: were the side 10, 3 + 4 would be at 34.
        for (int b = 0; b < factSide; ++b)
            row.push_back(std::to_string(tally.fluentIn[static_cast<std::size_t>(a * factSide + b)]));
        fluentIn.rows.push_back(row);
    }
    tables.push_back(fluentIn);
    return tables;
}

// Works on its own copy, so the caller's full table stays as it was for use by programs.
ReportTable forPeople(ReportTable t)
{
    // The endings need their underscore: first_met_date and last_met_session go, while the plain
    // date column and sessions stay.
    const auto forPrograms = [](const std::string& column) {
        return column == "player" || column == "session" || column == "a" || column == "b" ||
               column.ends_with("_session") || column.ends_with("_date") || column == "slower_quartile_seconds";
    };
    // Goes from the last column to the first, because an erase shifts only the columns after it,
    // which have been dealt with. The test lowers c before the body uses it, so the unsigned count
    // stops cleanly at 0 and an empty table is skipped.
    for (std::size_t c = t.columns.size(); c-- > 0;)
        if (forPrograms(t.columns[c])) {
            t.columns.erase(t.columns.begin() + static_cast<std::ptrdiff_t>(c));
            t.numeric.erase(t.numeric.begin() + static_cast<std::ptrdiff_t>(c));
            // Every row must lose the same cell as the heading, which needs rows as long as the
            // column list.
            for (auto& row : t.rows)
                row.erase(row.begin() + static_cast<std::ptrdiff_t>(c));
        }
    return t;
}

// Meant for people only, so it always cuts its lists and uses shownName. The sessions and fluent
// figures come from the child's summary and not from the row's own counts.
ReportTable classOverview(const ClassTally& tally)
{
    ReportTable t = table("overview", "A row a child",
                          {{"child", false}, {"sessions", true}, {"minutes_this_week", true},
                           {"minutes_last_week", true}, {"days_since_played", true}, {"fluent", true},
                           {"since_last_week", true}, {"getting_wrong", false}, {"right_but_slow", false}});
    for (const ClassRow& r : tally.rows) {
        const ChildSummary& c = r.child;
        // A child marked absent gets " !" after the days, as in "12 !", and one without a day
        // count reads "never". A rise gets a plus sign, while a fall brings its own minus: 2, 0
        // and -1 read "+2", "0" and "-1".
        t.rows.push_back({r.shownName, std::to_string(c.sessions), minutesText(c.thisWeekMs), minutesText(c.lastWeekMs),
                          c.daysSincePlayed ? std::to_string(*c.daysSincePlayed) + (c.absent ? " !" : "") : "never",
                          std::to_string(c.fluentNow), (c.fluentChangeThisWeek > 0 ? "+" : "") +
                          std::to_string(c.fluentChangeThisWeek),
                          cutList(namesOf(c.wrong), overviewListWidth), cutList(namesOf(c.slow), overviewListWidth)});
    }
    return t;
}

// For a caller that holds all players at once: builds a passing ClassTally and hands it to the
// other overload, so both ways give the same tables.
std::vector<ReportTable> classTables(const PracticeTally& tally, ListCut cut)
{
    ClassTally whole;
    for (const PlayerTally& p : tally.players)
        addToClass(whole, p, tally.options);
    return classTables(whole, cut);
}

}  // namespace app

#include "practice/report/PracticeTables.h"

#include <algorithm>
#include <cstdio>

#include "practice/tally/PlayerCounts.h"


namespace app {

namespace {

// The widest a list in a text column may run.
constexpr std::size_t wrongAnswersWidth = 20;
constexpr std::size_t weakestWidth = 30;
constexpr std::size_t weakestCount = 6;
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
    return "";
}

std::string listOf(const std::vector<std::string>& items, ListCut cut, std::size_t width)
{
    if (cut == ListCut::Cut)
        return cutList(items, width);
    std::string whole;
    for (const std::string& item : items)
        whole += (whole.empty() ? "" : " ") + item;
    return whole;
}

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

std::vector<std::string> namesOf(const std::vector<FactRef>& facts)
{
    std::vector<std::string> names;
    for (FactRef f : facts)
        names.push_back(factName(f));
    return names;
}

}  // namespace

std::string cutList(const std::vector<std::string>& items, std::size_t width)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string next = (i ? ", " : "") + items[i];
        const std::size_t left = items.size() - i - 1;
        const std::string more = left ? " +" + std::to_string(left) + " more" : "";
        // Room for this item and for the word about those after it.
        const std::string restAfter = " +" + std::to_string(items.size() - i) + " more";
        if (text.size() + next.size() + more.size() > width && i > 0)
            return text + restAfter;
        text += next;
    }
    return text;
}

std::string factName(FactRef f)
{
    return std::to_string(f.a) + " + " + std::to_string(f.b);
}

std::string playerName(const PlayerTally& player)
{
    return player.name.empty() ? "(no name)" : player.name;
}

std::string fluencyName(Fluency fluency)
{
    switch (fluency) {
    case Fluency::NeverShown: return "never shown";
    case Fluency::NotAnswered: return "shown, not answered";
    case Fluency::NeedsPractice: return "needs practice";
    case Fluency::Slow: return "accurate but slow";
    case Fluency::Fluent: return "fluent";
    }
    return "";
}

std::string secondsText(std::optional<std::int64_t> ms)
{
    if (!ms)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(*ms) / 1000.0);
    return text;
}

std::string minutesText(std::int64_t ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ms) / 60000.0);
    return text;
}

std::string percentText(int part, int whole)
{
    if (whole == 0)
        return "";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 100.0 * part / whole);
    return text;
}

PlayerSummary playerSummary(const PlayerTally& player, const ReportOptions& options)
{
    PlayerSummary summary{playerName(player), fluentCount(player), factsInRange(player), player.fluentAfterFirstWeek,
                          player.sessions.size(), {}};
    for (FactRef f : factsToPractise(player, practiseCount, options.fluentWithinMs))
        summary.toPractise.push_back(factName(f) + " (" + fluencyName(fluencyOf(player.fact(f.a, f.b))) + ")");
    return summary;
}

std::vector<ReportTable> playerTables(const PlayerTally& player, ListCut cut)
{
    const std::string& who = player.name;
    std::vector<ReportTable> tables;

    ReportTable sessions = table("sessions", "Sessions",
                                 {{"player", false}, {"session", false}, {"date", false}, {"time", false},
                                  {"games", true}, {"minutes", true}, {"shots", true}, {"right", true},
                                  {"accuracy", true}, {"answer_seconds", true}, {"finding_seconds", true},
                                  {"fluent_so_far", true}});
    for (const SessionRow& s : player.sessions)
        sessions.rows.push_back({who, s.id, s.date, s.clock, std::to_string(s.games), minutesText(s.playedMs),
                                 std::to_string(s.shots), std::to_string(s.hits), percentText(s.hits, s.shots),
                                 secondsText(s.medianRecallMs), secondsText(s.medianFindingMs),
                                 std::to_string(s.fluentSoFar)});
    tables.push_back(sessions);

    ReportTable days = table("days", "Days",
                             {{"player", false}, {"date", false}, {"sessions", true}, {"minutes", true},
                              {"shots", true}, {"right", true}, {"accuracy", true}, {"fluent_at_end", true}});
    for (const DayCount& d : daysOf(player))
        days.rows.push_back({who, d.date, std::to_string(d.sessions), minutesText(d.playedMs), std::to_string(d.shots),
                             std::to_string(d.hits), percentText(d.hits, d.shots), std::to_string(d.fluentAtEnd)});
    tables.push_back(days);

    ReportTable games = table("games", "Games",
                              {{"player", false}, {"session", false}, {"date", false}, {"time", false},
                               {"skill", true}, {"up_to", true}, {"minutes_set", true}, {"control", false},
                               {"hits", true}, {"misses", true}, {"wrong_choices", true}, {"minutes", true},
                               {"ended", false}});
    for (const GameRow& g : player.games)
        games.rows.push_back({who, g.session, g.date, g.clock, std::to_string(g.settings.skillLevel),
                              std::to_string(g.settings.problemRange), std::to_string(g.settings.runTimeMinutes),
                              g.settings.joystickControl != 0 ? "joystick" : "keyboard", std::to_string(g.hits),
                              std::to_string(g.misses), std::to_string(g.wrongChoices), minutesText(g.playedMs),
                              endingName(g.ending)});
    tables.push_back(games);

    ReportTable facts = table("facts", "Sums met",
                              {{"player", false}, {"sum", false}, {"a", true}, {"b", true}, {"state", false},
                               {"shown", true}, {"fired_at", true}, {"right", true}, {"wrong_answers", false},
                               {"answer_seconds", true}, {"slower_quartile_seconds", true}, {"found", true},
                               {"wrong_choices", true}, {"finding_seconds", true}, {"first_met_date", false},
                               {"first_met_session", false}, {"last_met_date", false}, {"last_met_session", false}});
    for (int a = 0; a < factSide; ++a)
        for (int b = 0; b < factSide; ++b) {
            const FactRecord& f = player.fact(a, b);
            if (f.shown == 0 && f.firedAt == 0)
                continue;
            std::vector<std::string> wrong;
            const int earlier = f.wrongAnswerCount - static_cast<int>(f.wrongAnswers.size());
            for (int answer : f.wrongAnswers)
                wrong.push_back(std::to_string(answer));
            std::string wrongText = listOf(wrong, cut, wrongAnswersWidth);
            if (earlier > 0)
                wrongText = "+" + std::to_string(earlier) + " earlier, " + wrongText;
            facts.rows.push_back({who, factName({a, b}) + " = " + std::to_string(a + b), std::to_string(a),
                                  std::to_string(b), fluencyName(fluencyOf(f)), std::to_string(f.shown),
                                  std::to_string(f.firedAt), std::to_string(f.right), wrongText,
                                  secondsText(medianOf(f.recallMs)), secondsText(slowerQuartileOf(f.recallMs)),
                                  std::to_string(f.found), std::to_string(f.wrongChoices),
                                  secondsText(medianOf(f.findingMs)), f.firstMet, f.firstMetSession, f.lastMet,
                                  f.lastMetSession});
        }
    tables.push_back(facts);

    ReportTable groups = table("groups", "Sums by strategy",
                               {{"player", false}, {"group", false}, {"sums", true}, {"met", true},
                                {"fluent", true}, {"slow", true}, {"needs_practice", true}, {"fired_at", true},
                                {"right", true}, {"accuracy", true}});
    for (const StrategyCount& c : strategyCountsOf(player))
        groups.rows.push_back({who, strategyName(c.strategy), std::to_string(c.sums), std::to_string(c.met),
                               std::to_string(c.fluent), std::to_string(c.slow), std::to_string(c.needsPractice),
                               std::to_string(c.firedAt), std::to_string(c.right), percentText(c.right, c.firedAt)});
    tables.push_back(groups);
    return tables;
}

void addToClass(ClassTally& tally, const PlayerTally& p, std::int64_t fluentWithinMs)
{
    ClassRow row;
    row.name = p.name;
    row.shownName = playerName(p);
    row.sessions = p.sessions.size();
    row.days = daysOf(p).size();
    for (const SessionRow& s : p.sessions) {
        row.playedMs += s.playedMs;
        row.shots += s.shots;
        row.hits += s.hits;
    }
    row.fluent = fluentCount(p);
    row.factsInRange = factsInRange(p);
    row.gainSinceFirstWeek = row.fluent - p.fluentAfterFirstWeek;
    row.lastPlayed = p.sessions.empty() ? "" : p.sessions.back().date;
    row.weakest = factsToPractise(p, weakestCount, fluentWithinMs);
    tally.rows.push_back(std::move(row));
    for (std::size_t f = 0; f < p.facts.size(); ++f)
        tally.fluentIn[f] += fluencyOf(p.facts[f]) == Fluency::Fluent;
    ++tally.players;
}

std::vector<ReportTable> classTables(const ClassTally& tally, ListCut cut)
{
    std::vector<ReportTable> tables;
    ReportTable players = table("players", "Players",
                                {{"player", false}, {"sessions", true}, {"days", true}, {"minutes", true},
                                 {"accuracy", true}, {"fluent", true}, {"sums_in_range", true},
                                 {"gain_since_first_week", true}, {"last_played", false}, {"weakest", false}});
    for (const ClassRow& r : tally.rows)
        players.rows.push_back({cut == ListCut::Cut ? r.shownName : r.name, std::to_string(r.sessions),
                                std::to_string(r.days), minutesText(r.playedMs), percentText(r.hits, r.shots),
                                std::to_string(r.fluent), std::to_string(r.factsInRange),
                                std::to_string(r.gainSinceFirstWeek), r.lastPlayed,
                                listOf(namesOf(r.weakest), cut, weakestWidth)});
    tables.push_back(players);

    ReportTable fluentIn = table("class", "Players fluent in each sum (a down, b across)", {{"a", true}});
    for (int b = 0; b < factSide; ++b) {
        fluentIn.columns.push_back("b" + std::to_string(b));
        fluentIn.numeric.push_back(true);
    }
    for (int a = 0; a < factSide; ++a) {
        std::vector<std::string> row{std::to_string(a)};
        for (int b = 0; b < factSide; ++b)
            row.push_back(std::to_string(tally.fluentIn[static_cast<std::size_t>(a * factSide + b)]));
        fluentIn.rows.push_back(row);
    }
    tables.push_back(fluentIn);
    return tables;
}

std::vector<ReportTable> classTables(const PracticeTally& tally, ListCut cut)
{
    ClassTally whole;
    for (const PlayerTally& p : tally.players)
        addToClass(whole, p, tally.options.fluentWithinMs);
    return classTables(whole, cut);
}

}  // namespace app

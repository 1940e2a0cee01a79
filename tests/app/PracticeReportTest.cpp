#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "app/LivePractice.h"
#include "app/PracticeReport.h"
#include "app/ScriptRunner.h"
#include "practice/log/PracticeLogReader.h"
#include "practice/report/PracticeHtml.h"
#include "practice/report/PracticeOutput.h"
#include "practice/report/ReportComposer.h"
#include "practice/tally/PracticeTally.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string header(const std::string& player, const std::string& id, const std::string& start = "09:30:00.000")
{
    return "velloquintarix practice 1\nprogram 1.0.0\nplayer " + player + "\nsession " + id +
           "\nstart 2026-12-21 " + start + "\n";
}

// A keyboard game of the skill 7, range 9, two minutes, and its first wave.
const std::string keyboardGame = "0 game 7 9 2 keys\n0 wave 1\n";
// Here the game sets the answer and the player looks for the ship it fits, so the shots in these
// logs end in "set".
const std::string joystickGame = "0 game 7 9 2 stick\n0 wave 1\n";

// A log that does not read fails the calling test but does not stop it, as ASSERT cannot be used
// in a function that returns a value. The error is dereferenced only when the check has failed.
app::PracticeTally tallyOf(const std::string& log, app::ReportOptions options = {})
{
    app::PracticeLogRead read = app::readPracticeLog(log);
    EXPECT_FALSE(read.error) << read.error->line << ": " << read.error->why;
    return app::tallySessions(std::move(read.sessions), options);
}

// A session of today's log: its answer keys are in it.
std::string header2(const std::string& player, const std::string& id, const std::string& date = "2026-12-21")
{
    return "velloquintarix practice 2\nprogram 1.0.0\nplayer " + player + "\nsession " + id + "\nstart " + date +
           " 09:30:00.000\n";
}

// The hand-worked cases: each a session, the fact looked at, and what the
// report must make of it, at the limit of 2.9 s (3.9 s to the shot in a log
// of version 1).
TEST(PracticeReport, ScriptedSessionsGiveTheCountsWorkedOutByHand)
{
    struct Case {
        std::string what;
        std::string log;
        int a, b;
        app::Fluency fluency;
        int shown, firedAt, right, wrongChoices, untyped, stepped, timedOut;
        std::optional<std::int64_t> medianMs;  // of its right tries
    };
    const std::string v2 = header2("Ann", "20261221-00000000000000a1");
    const std::string v1 = header("Ann", "s1");
    const std::vector<Case> cases = {
        // Five ships at 0; the child shoots the other four first, then moves
        // to column 5 at 20 s and types 10 for 9 + 1 at 21 s: 1 s, not 21.
        {"a sum shot last",
         v2 + keyboardGame + "0 ship 1 2 2\n0 ship 2 3 3\n0 ship 3 4 4\n0 ship 4 5 5\n0 ship 5 9 1\n0 at 1\n"
                             "900 key 4 4\n1000 hit 1 4\n1500 ship 1 6 0\n2000 at 2\n2800 key 6 6\n3000 hit 2 6\n"
                             "3500 ship 2 6 1\n9000 at 5\n20000 at 4\n20000 at 5\n21000 key 1 1\n21100 key 10 0\n"
                             "21500 hit 5 10\n",
         9, 1, app::Fluency::TooFewTries, 1, 1, 1, 0, 0, 0, 0, 1000},
        {"the answer left from before, fired with no key", v2 + keyboardGame + "0 ship 1 3 4\n0 at 1\n400 hit 1 7\n",
         3, 4, app::Fluency::NotAnswered, 1, 0, 0, 0, 1, 0, 0, std::nullopt},
        {"an answer stepped with K", v2 + keyboardGame + "0 ship 1 3 4\n0 at 1\n500 key 7 K\n700 hit 1 7\n", 3, 4,
         app::Fluency::NotAnswered, 1, 0, 0, 0, 0, 1, 0, std::nullopt},
        // Timed to the shot it would be 3.6 s, past the limit.
        {"a two-digit answer, timed to its first key",
         v2 + keyboardGame + "0 ship 1 9 9\n0 at 1\n1200 key 1 1\n2500 key 18 8\n3600 hit 1 18\n", 9, 9,
         app::Fluency::TooFewTries, 1, 1, 1, 0, 0, 0, 0, 1200},
        {"right, right, wrong",
         v2 + keyboardGame + "0 ship 1 3 4\n0 at 1\n500 key 7 7\n600 hit 1 7\n1000 ship 1 3 4\n1500 key 7 7\n"
                             "1600 hit 1 7\n2000 ship 1 3 4\n2500 key 6 6\n2600 miss 1 6\n",
         3, 4, app::Fluency::NeedsPractice, 3, 3, 2, 0, 0, 0, 0, 500},
        {"three right in time in one session",
         v2 + keyboardGame + "0 ship 1 3 4\n0 at 1\n500 key 7 7\n600 hit 1 7\n1000 ship 1 3 4\n1500 key 7 7\n"
                             "1600 hit 1 7\n2000 ship 1 3 4\n2500 key 7 7\n2600 hit 1 7\n",
         3, 4, app::Fluency::TooFewTries, 3, 3, 3, 0, 0, 0, 0, 500},
        {"stood under a ship until it crashed",
         v2 + keyboardGame + "0 ship 1 3 4\n0 at 1\n9000 crash 1\n9006 wave 2\n", 3, 4, app::Fluency::NeedsPractice, 1,
         0, 0, 0, 0, 0, 1, std::nullopt},
        {"a ship nobody aimed at", v2 + keyboardGame + "0 ship 1 0 5\n0 ship 2 2 2\n0 at 2\n900 key 4 4\n1000 hit 2 4\n",
         0, 5, app::Fluency::NotAnswered, 1, 0, 0, 0, 0, 0, 0, std::nullopt},
        {"a sum never shown", v2 + keyboardGame + "0 ship 1 2 2\n", 8, 8, app::Fluency::NeverShown, 0, 0, 0, 0, 0, 0, 0,
         std::nullopt},
        // In joystick mode the game set 8: a shot from under 3 + 5 is a
        // wrong choice of ship, not a wrong sum typed.
        {"a joystick shot under the wrong ship",
         v2 + joystickGame + "0 ship 1 3 5\n0 ship 2 4 4\n0 at 1\n1500 miss 1 8 set\n1600 at 2\n2000 hit 2 8 set\n", 3,
         5, app::Fluency::NotAnswered, 1, 0, 0, 1, 0, 0, 0, std::nullopt},
        // Version 1: timed to the shot, 3.5 s within 2.9 + 1 s.
        {"a log of version 1, timed to the shot",
         v1 + keyboardGame + "0 ship 1 3 4\n0 at 1\n3500 hit 1 7\n", 3, 4, app::Fluency::TooFewTries, 1, 1, 1, 0, 0,
         0, 0, 3500},
    };
    for (const Case& c : cases) {
        const app::PracticeTally tally = tallyOf(c.log);
        ASSERT_EQ(tally.players.size(), 1u) << c.what;
        const app::FactRecord& fact = tally.players[0].fact(c.a, c.b);
        EXPECT_EQ(app::fluencyOf(fact), c.fluency) << c.what;
        EXPECT_EQ(fact.shown, c.shown) << c.what;
        EXPECT_EQ(fact.firedAt, c.firedAt) << c.what;
        EXPECT_EQ(fact.right, c.right) << c.what;
        EXPECT_EQ(fact.wrongChoices, c.wrongChoices) << c.what;
        EXPECT_EQ(fact.untyped, c.untyped) << c.what;
        EXPECT_EQ(fact.stepped, c.stepped) << c.what;
        EXPECT_EQ(fact.timedOut, c.timedOut) << c.what;
        EXPECT_EQ(app::medianOf(fact.recallMs), c.medianMs) << c.what;
    }
}

// The evidence of fluency spans sessions: right, right in one session and
// right in the next is fluent; a wrong one after is needs practice again.
// Answers left from before or stepped never make a sum fluent.
TEST(PracticeReport, FluencyNeedsTriesOverTwoSessions)
{
    auto session = [](const std::string& id, const std::string& date, const std::string& shots) {
        return header2("Ann", id, date) + keyboardGame + "0 ship 1 3 4\n0 at 1\n" + shots;
    };
    const std::string right = "500 key 7 7\n600 hit 1 7\n1000 ship 1 3 4\n";
    const std::string first = session("20261221-00000000000000b1", "2026-12-21", right + "1500 key 7 7\n1600 hit 1 7\n");
    const std::string second = session("20261222-00000000000000b2", "2026-12-22", right);
    const std::string third = session("20261223-00000000000000b3", "2026-12-23", "500 key 6 6\n600 miss 1 6\n");
    EXPECT_EQ(app::fluencyOf(tallyOf(first).players[0].fact(3, 4)), app::Fluency::TooFewTries);
    EXPECT_EQ(app::fluencyOf(tallyOf(first + second).players[0].fact(3, 4)), app::Fluency::Fluent);
    EXPECT_EQ(app::fluencyOf(tallyOf(first + second + third).players[0].fact(3, 4)), app::Fluency::NeedsPractice);
    const std::string untyped = "400 hit 1 7\n1000 ship 1 3 4\n1400 hit 1 7\n2000 ship 1 3 4\n2200 key 8 K\n2300 hit 1 7\n";
    const app::PracticeTally never = tallyOf(session("20261221-00000000000000c1", "2026-12-21", untyped) +
                                             session("20261222-00000000000000c2", "2026-12-22", untyped));
    EXPECT_EQ(app::fluencyOf(never.players[0].fact(3, 4)), app::Fluency::NotAnswered);
    EXPECT_EQ(never.players[0].fact(3, 4).untyped, 4);
    EXPECT_EQ(never.players[0].fact(3, 4).stepped, 2);
}

// Accuracy is of the answers typed: a joystick game's wrong choice and found
// ship are counted apart, and the game's misses are wrong answers typed.
TEST(PracticeReport, AccuracyIsOfTheAnswersTyped)
{
    const app::PracticeTally tally = tallyOf(
        header2("Ann", "20261221-00000000000000d1") + keyboardGame +
        "0 ship 1 3 4\n0 ship 2 2 2\n0 at 1\n500 key 7 7\n600 hit 1 7\n1000 ship 1 3 4\n1500 at 2\n1800 key 4 4\n"
        "1900 hit 2 4\n2000 ship 2 1 1\n2500 end t\n3000 game 7 9 2 stick\n3000 wave 1\n3000 ship 1 3 5\n"
        "3000 ship 2 4 4\n3000 at 1\n3500 miss 1 8 set\n3600 at 2\n4000 hit 2 8 set\n5000 end t\n");
    const app::SessionRow& session = tally.players[0].sessions[0];
    EXPECT_EQ(session.answers, 2);
    EXPECT_EQ(session.right, 2);
    EXPECT_EQ(session.found, 1);
    EXPECT_EQ(session.wrongChoices, 1);
    const app::GameRow& joystick = tally.players[0].games[1];
    EXPECT_EQ(joystick.misses, 0);
    EXPECT_EQ(joystick.wrongChoices, 1);
    EXPECT_EQ(joystick.hits, 1);
    const std::string text = app::composedReport(
        app::readPracticeLog(header2("Ann", "20261221-00000000000000d1") + keyboardGame +
                             "0 ship 1 3 4\n0 at 1\n500 key 7 7\n600 hit 1 7\n1000 end t\n")
            .sessions,
        {}, app::ReportKind::Text, {1, 0, {}});
    EXPECT_NE(text.find("== Ann: 0 of 100 sums fluent, 1 session =="), std::string::npos)
        << "no week has passed, and one session is one: " << text;
    EXPECT_EQ(text.find("after the first week"), std::string::npos) << text;
}

// With the answer set by the game there is no sum to recall, so the hit counts as a ship found.
// Its time is 2000 ms from the wave's start, not the 400 ms since the launcher moved at 1600.
TEST(PracticeReport, FindingTimeIsKeptApartFromRecall)
{
    const app::PracticeTally tally =
        tallyOf(header("Ann", "s1") + joystickGame + "0 ship 1 3 5\n0 ship 2 4 4\n0 at 1\n1600 at 2\n2000 hit 2 8 set\n");
    const app::FactRecord& fact = tally.players[0].fact(4, 4);
    EXPECT_EQ(fact.found, 1);
    EXPECT_TRUE(fact.recallMs.empty());
    EXPECT_EQ(fact.findingMs, (std::vector<std::int32_t>{2000})) << "from the wave's start, when the answer was set, "
                                                                     "however the launcher moved";
    EXPECT_EQ(tally.players[0].sessions[0].medianFindingMs, 2000);
    // No recall was timed, so the session's median is empty rather than zero.
    EXPECT_FALSE(tally.players[0].sessions[0].medianRecallMs);
}

// A pause stops the game's clock, not the day's: a game after it starts
// later by the time paused.
TEST(PracticeReport, AGameAfterAPauseIsDatedByTheDaysClock)
{
    const app::PracticeTally tally = tallyOf(header("Ann", "s1", "23:59:00.000") + keyboardGame + "1000 end t\n" +
                                             "2000 pause 30000\n3000 game 7 9 2 keys\n4000 end t\n5000 pause 60000\n" +
                                             "6000 game 7 9 2 keys\n7000 end t\n");
    const auto& games = tally.players[0].games;
    ASSERT_EQ(games.size(), 3u);
    auto startOf = [](const app::GameRow& game) {
        return app::dayText(game.date, app::undatedInSession) + " " + app::clockText(game.clock);
    };
    EXPECT_EQ(startOf(games[0]), "2026-12-21 23:59:00");
    EXPECT_EQ(startOf(games[1]), "2026-12-21 23:59:33");
    EXPECT_EQ(startOf(games[2]), "2026-12-22 00:00:36") << "past midnight: the next day";
}

// Two saves of the same session count once; the longer is kept.
TEST(PracticeReport, ASessionSavedTwiceCountsOnce)
{
    const std::string start = header("Ann", "s1") + keyboardGame + "0 ship 1 3 4\n0 at 1\n1000 hit 1 7\n";
    const app::PracticeTally tally =
        tallyOf(start + start + "1500 ship 1 3 4\n2000 hit 1 7\n" + header("Bo", "s2") + keyboardGame);
    ASSERT_EQ(tally.players.size(), 2u);
    EXPECT_EQ(tally.duplicatesLeftOut, 1);
    EXPECT_EQ(tally.players[0].sessions.size(), 1u);
    EXPECT_EQ(tally.players[0].fact(3, 4).right, 2) << "the longer save";
    const std::string text = app::composedReport(
        app::readPracticeLog(start + start + "1500 ship 1 3 4\n2000 hit 1 7\n" + header("Bo", "s2") + keyboardGame).sessions,
        {}, app::ReportKind::Text, {1, 0, {}});
    EXPECT_TRUE(text.starts_with("Practice report: 2 sessions of 2 players from 1 file (1 saved twice, counted once)\n"))
        << text;
}

// Two players' sessions that share an id (the same seed given to both, in
// virtual time) are two sessions, however alike they begin; saved twice,
// each counts once, in the tally and in the report of files alike.
TEST(PracticeReport, TwoPlayersSessionsThatShareAnIdAreNeverOne)
{
    const std::string opening = keyboardGame + "0 ship 1 1 1\n0 ship 2 1 2\n0 ship 3 1 3\n0 ship 4 1 4\n0 ship 5 1 5\n0 at 1\n";
    const std::string log = header("Ann", "s1") + opening + header("Bo", "s1") + opening + "100 hit 1 2\n" +
                            header("Bo", "s1") + opening;
    const app::PracticeTally tally = tallyOf(log);
    ASSERT_EQ(tally.players.size(), 2u);
    EXPECT_EQ(tally.duplicatesLeftOut, 1);
    EXPECT_EQ(tally.players[1].fact(1, 1).right, 1) << "Bo's longer save";

    const fs::path file = testsupport::makeTempFolder() / "shared.practice";
    std::ofstream(file) << log;
    app::ReportRequest request;
    request.files = {file.string()};
    std::ostringstream out, err;
    EXPECT_EQ(app::runReport(request, VQ_TEST_DATA_DIR, {out, err}), 0) << err.str();
    EXPECT_TRUE(out.str().starts_with("Practice report: 2 sessions of 2 players from 1 file (1 saved twice, counted once)\n"))
        << out.str();
}

// Each input is read once: a named FIFO (as a pipe or /dev/stdin is) gives
// the report of the same bytes in a file, instead of nothing or a wait.
TEST(PracticeReport, ANamedFifoReportsAsTheFileWould)
{
    const std::string log = header("Ann", "s1") + keyboardGame + "0 ship 1 3 4\n0 at 1\n1000 hit 1 7\n" +
                            header("Bo", "s2") + keyboardGame + "0 ship 2 1 1\n0 at 2\n900 miss 2 3\n";
    const fs::path folder = testsupport::makeTempFolder();
    std::ofstream(folder / "log.practice") << log;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(folder / "fifo") << log; });
    auto report = [](const fs::path& file) {
        app::ReportRequest request;
        request.files = {file.string()};
        std::ostringstream out, err;
        const int status = app::runReport(request, VQ_TEST_DATA_DIR, {out, err});
        return std::to_string(status) + '\n' + err.str() + out.str();
    };
    const std::string ofFifo = report(folder / "fifo");
    writer.join();
    EXPECT_EQ(ofFifo, report(folder / "log.practice"));
    EXPECT_NE(ofFifo.find("2 sessions of 2 players"), std::string::npos) << ofFifo;
}

// A long list of wrong answers is cut, and the columns after it stay apart.
TEST(PracticeReport, ALongWrongAnswerListIsCutAndTheColumnsStayApart)
{
    std::string events = keyboardGame + "0 ship 1 5 4\n0 at 1\n";
    int ms = 0;
    for (int answer : {5, 18, 1, 10, 16, 1, 0, 3, 6, 7, 8}) {
        events += std::to_string(ms += 100) + " miss 1 " + std::to_string(answer) + "\n";
    }
    events += std::to_string(ms + 9800) + " hit 1 9\n";
    const std::string text =
        app::composedReport(app::readPracticeLog(header("Ann", "s1") + events).sessions, {}, app::ReportKind::Text, {1, 0, {}});
    const std::size_t row = text.find("\n  5 + 4 = 9");
    ASSERT_NE(row, std::string::npos) << text;
    const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
    EXPECT_NE(line.find("5, 18 +9 more"), std::string::npos) << line;
    // The time of its last three tries (0.1, 0.1 and 9.8 s), and their count.
    EXPECT_NE(line.find("+9 more             0.1         3"), std::string::npos)
        << "the answer time in a column of its own: " << line;
}

// The number is the width in characters, with the "more" note counted in. "10, 11 +4 more" is
// exactly 14 long, so at 13 one more item has to go. A lone item is kept whole even when it is too
// long.
TEST(PracticeReport, CutListsTellHowManyMore)
{
    EXPECT_EQ(app::cutList({"1", "2", "3"}, 20), "1, 2, 3");
    EXPECT_EQ(app::cutList({"10", "11", "12", "13", "14", "15"}, 14), "10, 11 +4 more");
    EXPECT_EQ(app::cutList({"10", "11", "12", "13", "14", "15"}, 13), "10 +5 more");
    EXPECT_EQ(app::cutList({"a very long item"}, 5), "a very long item");
    EXPECT_EQ(app::cutList({}, 5), "");
}

// A generated class: player k is fluent in the sums a + b with a < k (shot
// right fast once in each of three sessions), slow in the others.
TEST(PracticeReport, AClassOfGeneratedSessionsShowsWhoIsFluentInWhat)
{
    std::string log;
    for (int k = 1; k <= 4; ++k)
        for (int round = 0; round < 3; ++round) {
            log += header("P" + std::to_string(k), "id" + std::to_string(k) + '-' + std::to_string(round)) +
                   keyboardGame + "0 at 1\n";
            int ms = 0;
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 10; ++b) {
                    log += std::to_string(ms) + " ship 1 " + std::to_string(a) + ' ' + std::to_string(b) + '\n';
                    ms += a < k ? 2000 : 7000;
                    log += std::to_string(ms) + " hit 1 " + std::to_string(a + b) + '\n';
                }
        }
    const app::PracticeTally tally = tallyOf(log);
    ASSERT_EQ(tally.players.size(), 4u);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(app::fluentCount(tally.players[static_cast<std::size_t>(k - 1)]), std::min(k, 4) * 10);
    const std::vector<app::ReportTable> tables = app::classTables(tally, app::ListCut::Cut);
    const app::ReportTable& classTable = tables[1];
    for (int a = 0; a < 4; ++a)
        EXPECT_EQ(classTable.rows[static_cast<std::size_t>(a)][5], std::to_string(4 - a)) << "players fluent in " << a << " + 4";
    EXPECT_EQ(classTable.rows[5][5], "0");
}

// A clock set wrong (a computer's date lost) dates a session years before
// any practice log was written. It still counts, but the player's first week
// is the week of the first session dated rightly, not the wrong one's alone.
TEST(PracticeReport, ASessionDatedInThePastByAWrongClockDoesNotMakeTheFirstWeek)
{
    // A session of the date with three shots at each sum of the rows, quick hits or misses.
    const auto session = [](const std::string& date, const std::string& id, int fromRow, int toRow, bool hit = true) {
        std::string log = "velloquintarix practice 1\nprogram 1.0.0\nplayer Ann\nsession " + id + "\nstart " + date +
                          " 09:30:00.000\n" + keyboardGame + "0 at 1\n";
        int ms = 0;
        for (int a = fromRow; a <= toRow; ++a)
            for (int b = 0; b < 10; ++b)
                for (int round = 0; round < 3; ++round) {
                    log += std::to_string(ms) + " ship 1 " + std::to_string(a) + ' ' + std::to_string(b) + '\n';
                    ms += 2000;
                    log += std::to_string(ms) + (hit ? " hit 1 " : " miss 1 ") + std::to_string(hit ? a + b : 99) + '\n';
                }
        return log;
    };
    const std::string firstWeek = session("2026-12-21", "a", 0, 2) + session("2026-12-24", "b", 0, 2);
    const std::string later = session("2027-01-20", "c", 3, 4) + session("2027-01-22", "d", 3, 4);
    const std::string wrongClock = session("2000-01-01", "w", 9, 9, false);
    const app::PracticeTally rightly = tallyOf(firstWeek + later), withWrong = tallyOf(wrongClock + firstWeek + later),
                             onlyWrong = tallyOf(wrongClock);
    ASSERT_EQ(rightly.players.size(), 1u);
    ASSERT_EQ(withWrong.players.size(), 1u);
    const app::PlayerTally& a = rightly.players[0];
    const app::PlayerTally& b = withWrong.players[0];
    ASSERT_GT(a.fluentAfterFirstWeek, 0);
    ASSERT_GT(app::fluentCount(a), a.fluentAfterFirstWeek);
    EXPECT_EQ(b.fluentAfterFirstWeek, a.fluentAfterFirstWeek) << "the first week is the first rightly dated";
    EXPECT_EQ(app::fluentCount(b), app::fluentCount(a));
    EXPECT_TRUE(a.pastFirstWeek && b.pastFirstWeek);
    // With no session dated rightly, the first one's week is the first.
    EXPECT_EQ(onlyWrong.players[0].fluentAfterFirstWeek, app::fluentCount(onlyWrong.players[0]));
    EXPECT_FALSE(onlyWrong.players[0].pastFirstWeek);
}

// The list to practise holds every fact that needs it; the report shows six
// and says how many more.
TEST(PracticeReport, TheListToPractiseSaysHowManyMore)
{
    std::string events = keyboardGame + "0 at 1\n";
    for (int b = 0; b < 8; ++b)
        events += std::to_string(b * 10) + " ship 1 2 " + std::to_string(b) + "\n" + std::to_string(b * 10 + 5) +
                  " miss 1 99\n";
    const app::PlayerTally player = tallyOf(header("Ann", "s1") + events).players[0];
    const auto next = app::factsToPractise(player);
    ASSERT_EQ(next.size(), 8u);
    EXPECT_EQ(next[0], (app::FactRef{2, 7})) << "the latest wrong first";
    const std::string listed = app::practiseText(app::playerSummary(player, {}));
    EXPECT_TRUE(listed.ends_with(", +2 more")) << listed;
}

// Scripted games end to end, recorded and reported as the journal's replay
// has it: the program ending inside a miss's pause, Ctrl-Break during a tone.
struct PlayedAndReported {
    std::string live;
    // Tallied from the journal's replay; stays empty when the journal gives no sessions.
    app::PracticeTally reported;
    // What the replay printed straight to standard error; messages given to the stream passed in
    // are not in it.
    std::string reportStderr;
};

// Plays the script once, keeping the log and the journal, then reports from the journal, so that a
// test can hold the two against each other.
PlayedAndReported playAndReport(const std::string& script)
{
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path file = folder / "script.txt";
    // The unnamed stream closes at the end of this statement, so the script is on disk before
    // runScript opens it.
    std::ofstream(file) << script;
    app::Options options;
    options.headless = true;
    options.scriptFile = file.string();
    options.seed = 1;
    options.recordFile = (folder / "played.vqj").string();
    PlayedAndReported played;
    app::PracticeKeeping keeping{"", [&](std::string_view chunk) { played.live += chunk; }};
    std::istringstream in;
    std::ostringstream out, err;
    // GoogleTest captures standard error once at a time, so there are two captures in a row. The
    // first takes what the session itself prints and is thrown away; the second holds the replay's
    // output alone.
    testing::internal::CaptureStderr();
    app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}, {}, &keeping);
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    auto sessions = app::reportedSessions(*options.recordFile, VQ_TEST_DATA_DIR, err);
    played.reportStderr = testing::internal::GetCapturedStderr();
    // Does not return on failure, hence the test of the same value before the sessions are used.
    EXPECT_TRUE(sessions) << err.str();
    if (sessions)
        played.reported = app::tallySessions(*sessions, {});
    return played;
}

// A journal says whose session it is: four children's journals report as
// four players, and --player finds each one's.
TEST(PracticeReport, AJournalReportsForItsPlayer)
{
    const fs::path folder = testsupport::makeTempFolder();
    const std::vector<std::string> players = {"Ann", "Jo", "Ru", "Cr"};
    app::ReportRequest request;
    for (std::size_t i = 0; i < players.size(); ++i) {
        app::Options options;
        options.headless = true;
        options.scriptFile = (fs::path(VQ_TEST_SOURCE_DIR) / "tests/app/scripts/keyboard-hit-miss-crash.txt").string();
        options.seed = static_cast<int>(i) + 1;
        options.player = players[i];
        options.recordFile = (folder / (players[i] + ".vqj")).string();
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}), 0) << err.str();
        request.files.push_back(*options.recordFile);
    }
    auto report = [&request](std::optional<std::string> player) {
        request.filter.player = std::move(player);
        std::ostringstream out, err;
        testing::internal::CaptureStderr();
        EXPECT_EQ(app::runReport(request, VQ_TEST_DATA_DIR, {out, err}), 0) << err.str();
        testing::internal::GetCapturedStderr();
        return out.str();
    };
    const std::string all = report(std::nullopt);
    EXPECT_NE(all.find("4 sessions of 4 players"), std::string::npos) << all;
    for (const std::string& player : players)
        EXPECT_NE(all.find("== " + player + ":"), std::string::npos) << player;
    const std::string jo = report("Jo");
    EXPECT_NE(jo.find("1 session"), std::string::npos) << jo;
    EXPECT_NE(jo.find("== Jo:"), std::string::npos) << jo;
    EXPECT_EQ(jo.find("== Ann:"), std::string::npos) << jo;
}

TEST(PracticeReport, AMissCountsWhenTheProgramEndsInItsPause)
{
    // The launcher starts under 1 + 9; 3 misses it, and the script ends
    // (the window closes) within the miss's pause.
    const PlayedAndReported played = playAndReport("wait 1\nkey space\nwait 0.1\ntype 3\nkey space\nwait 0.15\n");
    // The same facts must come out of the journal's replay and out of the log written live.
    for (const app::PracticeTally& tally : {played.reported, tallyOf(played.live)}) {
        ASSERT_EQ(tally.players.at(0).games.size(), 1u) << played.live;
        EXPECT_EQ(tally.players[0].games[0].misses, 1) << played.live;
        // The miss is booked to 1 + 9, the ship the launcher stood under, with the answer typed.
        EXPECT_EQ(tally.players[0].fact(1, 9).wrongAnswers, (std::vector<int>{3})) << played.live;
        EXPECT_EQ(tally.players[0].games[0].ending, app::GameEnding::LeftProgram);
    }
}

TEST(PracticeReport, CtrlBreakDuringAToneLeavesTheProgram)
{
    // The hit's explosion sounds for a while: Ctrl-Break comes during it.
    const PlayedAndReported played =
        playAndReport("wait 1\nkey space\nwait 0.1\ntype 10\nkey space\nwait 0.08\nkey ctrl-break\nwait 1\n");
    // The break must reach the log as the program being left, though it came while the sound was
    // still playing.
    EXPECT_NE(played.live.find("end left\n"), std::string::npos) << played.live;
    ASSERT_EQ(played.reported.players.at(0).games.size(), 1u);
    EXPECT_EQ(played.reported.players[0].games[0].ending, app::GameEnding::LeftProgram);
    EXPECT_EQ(played.reportStderr, "") << "the session's own *Break* is not the report's";
}

// Today's fixtures, journals and practice logs, keep their reports; a
// journal of a later version reports the same.
struct Fixture {
    fs::path folder = fs::path(VQ_TEST_SOURCE_DIR) / "tests/practice/practice";
    std::vector<std::string> files() const
    {
        return {(folder / "keyboard.vqj").string(), (folder / "joystick.vqj").string(),
                (folder / "two-players.practice").string()};
    }
};

std::string reportOf(const std::vector<std::string>& files, std::string* err = nullptr)
{
    app::ReportRequest request;
    request.files = files;
    request.options.window.to = "2026-12-21";  // the fixtures' last day, as --until gives it
    std::ostringstream out, errors;
    testing::internal::CaptureStderr();
    const int status = app::runReport(request, VQ_TEST_DATA_DIR, {out, errors});
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(stderrText, "") << "the replayed program's own reports stay quiet";
    EXPECT_EQ(status, 0) << errors.str();
    if (err)
        *err = errors.str();
    return out.str();
}

// Read as binary, so line breaks are compared as they are stored. A file that does not open gives
// an empty string.
std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The report must match the stored one to the byte. A wanted change in its wording needs a new
// report.expected, which the next test compares with as well.
TEST(PracticeReport, TodaysFixturesKeepTheirReport)
{
    const Fixture fixture;
    EXPECT_EQ(reportOf(fixture.files()), fileText(fixture.folder / "report.expected"));
}

// --since picks the sessions of the usage and progress figures; the sums'
// states stay those of the whole history up to the window's end, unless the
// window alone is to judge them.
TEST(PracticeReport, AWindowOfTheHistoryKeepsTheSumsStatesUnlessItAloneJudges)
{
    const fs::path folder = testsupport::makeTempFolder();
    std::string earlier = header("Ann", "s1") + keyboardGame + "0 ship 1 3 4\n0 at 1\n1000 hit 1 7\n1000 ship 1 3 4\n2000 hit 1 7\n";
    earlier.replace(earlier.find("2026-12-21"), 10, "2026-12-07");
    const std::string later = header("Ann", "s2") + keyboardGame + "0 ship 1 5 5\n0 at 1\n1000 hit 1 10\n";
    const std::string file = (folder / "ann.practice").string();
    std::ofstream(file, std::ios::binary) << earlier << later;
    const auto csvOf = [&](std::optional<std::string> since, bool onlyWindow) {
        app::ReportRequest request;
        request.files = {file};
        request.csv = true;
        request.filter = {std::nullopt, since, std::string("2026-12-27"), onlyWindow};
        request.options.window = {since, "2026-12-27", onlyWindow};
        std::ostringstream out, err;
        EXPECT_EQ(app::runReport(request, VQ_TEST_DATA_DIR, {out, err}), 0) << err.str();
        return out.str();
    };
    const auto rows = [](const std::string& csv, const std::string& start) {
        std::vector<std::string> found;
        for (std::size_t at = csv.find("\n" + start); at != std::string::npos; at = csv.find("\n" + start, at + 1))
            found.push_back(csv.substr(at + 1, csv.find('\r', at) - at - 1));
        return found;
    };
    const std::string whole = csvOf(std::nullopt, false), window = csvOf("2026-12-21", false),
                      alone = csvOf("2026-12-21", true);
    const std::vector<std::string> sumInWhole = rows(whole, "facts,Ann,3 + 4 = 7,");
    ASSERT_EQ(sumInWhole.size(), 1u) << whole;
    EXPECT_EQ(rows(window, "facts,Ann,3 + 4 = 7,"), sumInWhole) << "judged on the history up to the window's end";
    EXPECT_TRUE(rows(alone, "facts,Ann,3 + 4 = 7,").empty()) << "the window alone never showed it";
    EXPECT_EQ(rows(whole, "sessions,Ann,").size(), 2u);
    EXPECT_EQ(rows(window, "sessions,Ann,").size(), 1u) << "the usage is the window's";
    EXPECT_EQ(rows(alone, "sessions,Ann,").size(), 1u);
    EXPECT_EQ(rows(window, "weeks,Ann,"), (std::vector<std::string>{"weeks,Ann,2026-12-21,1,0.0,0"}))
        << "the weeks from the window's first";
    EXPECT_EQ(rows(whole, "weeks,Ann,").size(), 3u) << "from the first week played";
}

TEST(PracticeReport, AJournalOfALaterVersionStillReports)
{
    const Fixture fixture;
    const fs::path folder = testsupport::makeTempFolder();
    std::vector<std::string> files;
    for (const std::string& file : fixture.files()) {
        std::string text = fileText(file);
        const std::string today = std::string("program ") + VQ_VERSION + "\n";
        // A practice log has a program line for each session, so the search goes on until none is
        // left. It ends because a replaced line no longer matches, which needs VQ_VERSION to
        // differ from the version put in.
        for (std::size_t at; (at = text.find(today)) != std::string::npos;)
            text.replace(at, today.size(), "program 2.7.0\n");
        // The file keeps its name and ending; only the folder changes.
        const fs::path later = folder / fs::path(file).filename();
        std::ofstream(later, std::ios::binary) << text;
        files.push_back(later.string());
    }
    EXPECT_EQ(reportOf(files), fileText(fixture.folder / "report.expected"));
}

TEST(PracticeReport, AFileThatDoesNotReadIsLeftOutAndCounted)
{
    const Fixture fixture;
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path bad = folder / "bad.vqj";
    std::ofstream(bad) << "velloquintarix journal 1\nprogram 0.1\nstart 0\n";
    // A fault far into a log, past the first look that orders the sessions.
    const fs::path late = folder / "late.practice";
    std::ofstream(late) << header("Cy", "s9") + keyboardGame + "0 ship 1 1 1\n0 ship 2 1 2\n0 ship 3 1 3\n"
                        << "0 ship 4 1 4\n0 ship 5 1 5\n0 at 1\n100 hit 1 2\n200 hit 1 777\n";
    app::ReportRequest request;
    request.files = {bad.string(), (fixture.folder / "keyboard.vqj").string(), (folder / "missing.vqj").string(),
                     late.string()};
    std::ostringstream out, err;
    EXPECT_EQ(app::runReport(request, VQ_TEST_DATA_DIR, {out, err}), app::exitJournalMisfit);
    EXPECT_TRUE(out.str().starts_with("Practice report: 1 session of 1 player from 1 file (3 files left out)\n"))
        << out.str();
    EXPECT_NE(err.str().find("late.practice:15: a shot gives its column and its answer (left out of the report)"),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("missing.vqj: cannot open the file"), std::string::npos) << err.str();
}

// The report is written a player at a time: a file that faults late, shared
// by two players, is told once, and the one player left gets the chart's
// very name, as a report of one player does.
TEST(PracticeReport, AFileFoundFaultyLateTakesAwayItsPlayersAndIsToldOnce)
{
    const Fixture fixture;
    const fs::path folder = testsupport::makeTempFolder();
    const std::string opening = keyboardGame + "0 ship 1 1 1\n0 ship 2 1 2\n0 ship 3 1 3\n0 ship 4 1 4\n0 ship 5 1 5\n0 at 1\n";
    const fs::path late = folder / "late.practice";
    std::ofstream(late) << header("Cy", "s8") + opening + "100 hit 1 2\n" + header("Di", "s9") + opening +
                               "100 hit 1 2\n200 hit 1 777\n";
    app::ReportRequest request;
    request.files = {late.string(), (fixture.folder / "keyboard.vqj").string()};
    request.chartFile = (folder / "chart.png").string();
    request.svgFile = (folder / "chart.svg").string();
    std::ostringstream out, err;
    EXPECT_EQ(app::runReport(request, VQ_TEST_DATA_DIR, {out, err}), app::exitJournalMisfit);
    EXPECT_TRUE(out.str().starts_with("Practice report: 1 session of 1 player from 1 file (1 file left out)\n"))
        << out.str();
    const std::string told = "late.practice:29: a shot gives its column and its answer (left out of the report)";
    const std::size_t at = err.str().find(told);
    EXPECT_NE(at, std::string::npos) << err.str();
    EXPECT_EQ(err.str().find(told, at + 1), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(folder / "chart.png"));
    EXPECT_TRUE(fs::exists(folder / "chart.svg"));
    EXPECT_FALSE(fs::exists(folder / "chart-unnamed.png"));
}

// A journal cut short in a game says the game is unfinished; one cut before
// any game says only that it was cut.
TEST(PracticeReport, AJournalCutShortSaysWhetherAGameWasLeftUnfinished)
{
    const fs::path folder = testsupport::makeTempFolder();
    const std::string text = fileText(Fixture().folder / "keyboard.vqj");
    // Ends with the line break before the first "time" line, so the header is whole and nothing
    // has been played.
    const std::string headerOnly = text.substr(0, text.find("\ntime ") + 1);
    // Goes on from three quarters of the text to the end of that line, so the cut falls inside a
    // game but not inside a line.
    const std::string inGame = text.substr(0, text.find('\n', text.size() * 3 / 4) + 1);
    const struct {
        std::string text;
        std::size_t games;
        const char* says;
    } cases[] = {
        {headerOnly, 0, "it was cut short\n"},
        {inGame, 1, "its last game is unfinished\n"},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / "cut.vqj") << c.text;
        std::ostringstream err;
        // A journal cut short still gives its sessions; the cut is told in a message and is not a
        // failure.
        const auto sessions = app::reportedSessions((folder / "cut.vqj").string(), VQ_TEST_DATA_DIR, err);
        ASSERT_TRUE(sessions) << err.str();
        const app::PracticeTally tally = app::tallySessions(*sessions, {});
        // The player is there even when the journal holds no game.
        EXPECT_EQ(tally.players.at(0).games.size(), c.games);
        if (c.games > 0) {
            EXPECT_EQ(tally.players[0].games[0].ending, app::GameEnding::Unfinished);
        }
        EXPECT_TRUE(err.str().ends_with(std::string("before the program did: ") + c.says)) << err.str();
    }
}

TEST(PracticeReport, CsvIsOneTableAKindWithBareNumbers)
{
    const std::string csv = app::composedReport(
        app::readPracticeLog(header("Ann, \"the first\"", "s1") + keyboardGame +
                             "0 ship 1 3 4\n0 at 1\n1000 miss 1 6\n1500 miss 1 5\n2400 hit 1 7\n")
            .sessions,
        {}, app::ReportKind::Csv);
    EXPECT_NE(csv.find("kind,player,sum,a,b,state,shown,fired_at,right,timed_out,untyped,stepped,wrong_answers,"
                       "answer_seconds,of_tries,slower_quartile_seconds"),
              std::string::npos);
    // Its last three tries took 1.0, 0.5 and 0.9 s: their median 0.9; no quartile of one right answer.
    EXPECT_NE(csv.find("facts,\"Ann, \"\"the first\"\"\",3 + 4 = 7,3,4,needs practice,1,3,1,0,0,0,6; 5,0.9,3,,"),
              std::string::npos)
        << csv;
    EXPECT_EQ(csv.find('%'), std::string::npos);
    for (std::size_t at = csv.find('\n'); at != std::string::npos; at = csv.find('\n', at + 1))
        EXPECT_EQ(csv[at - 1], '\r') << "CRLF";
}

TEST(PracticeReport, ThePageHasNoScriptAndFetchesNothing)
{
    const Fixture fixture;
    std::vector<app::PracticeSession> sessions;
    for (const std::string& file : fixture.files()) {
        std::ostringstream err;
        auto read = app::reportedSessions(file, VQ_TEST_DATA_DIR, err);
        ASSERT_TRUE(read) << err.str();
        sessions.insert(sessions.end(), read->begin(), read->end());
    }
    app::ReportOptions options;
    options.window.to = "2026-01-31";
    const std::string html = app::practiceReportHtml(sessions, options);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href=\"http"), std::string::npos);
    EXPECT_NE(html.find("<link rel=\"icon\" href=\"data:,\">"), std::string::npos) << "or the browser fetches one";
    EXPECT_EQ(html.find("url("), std::string::npos);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("The class"), std::string::npos);
}

}  // namespace

namespace {

// The limit is printed as given, and a time a tenth would round to the
// limit's other side is shown to the ms: 4.000 s is in time, 4.001 s not.
TEST(PracticeReport, TimesNearTheLimitAreShownApart)
{
    EXPECT_EQ(app::limitText(3999), "3.999");
    EXPECT_EQ(app::limitText(2900), "2.9");
    EXPECT_EQ(app::limitText(2950), "2.95");
    EXPECT_EQ(app::answerSecondsText(4000, 4000), "4.0");
    EXPECT_EQ(app::answerSecondsText(4001, 4000), "4.001");
    EXPECT_EQ(app::answerSecondsText(3960, 4000), "4.0") << "in time, and shown so";
    EXPECT_EQ(app::answerSecondsText(4049, 4000), "4.049");
    EXPECT_EQ(app::answerSecondsText(4050, 4000), "4.050") << "however printf rounds the half";
    EXPECT_EQ(app::answerSecondsText(4051, 4000), "4.1");
    EXPECT_EQ(app::answerSecondsText(std::nullopt, 4000), "");
    app::ReportOptions options;
    options.fluentWithinMs = 3999;
    const std::string text = app::composedReport({}, options, app::ReportKind::Text);
    EXPECT_NE(text.find("in time within 3.999 s"), std::string::npos) << text;
}

// The same script played on two devices at the same moment with the same
// seed: two sessions, each with an id of its own, never one saved twice.
TEST(PracticeReport, TheSameSessionOnTwoDevicesIsTwo)
{
    std::string logs;
    for (int device = 0; device < 2; ++device) {
        app::Options options;
        options.headless = true;
        options.scriptFile = (fs::path(VQ_TEST_SOURCE_DIR) / "tests/app/scripts/keyboard-hit-miss-crash.txt").string();
        options.seed = 1;
        app::PracticeKeeping keeping{"Ann", [&](std::string_view chunk) { logs += chunk; }};
        std::istringstream in;
        std::ostringstream out, err;
        EXPECT_EQ(app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}, {}, &keeping), 0) << err.str();
    }
    const app::PracticeTally tally = tallyOf(logs);
    EXPECT_EQ(tally.duplicatesLeftOut, 0);
    ASSERT_EQ(tally.players.size(), 1u);
    EXPECT_EQ(tally.players[0].sessions.size(), 2u);
    EXPECT_NE(tally.players[0].sessions[0].id, tally.players[0].sessions[1].id);
}

}  // namespace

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
const std::string joystickGame = "0 game 7 9 2 stick\n0 wave 1\n";

app::PracticeTally tallyOf(const std::string& log, app::ReportOptions options = {})
{
    app::PracticeLogRead read = app::readPracticeLog(log);
    EXPECT_FALSE(read.error) << read.error->line << ": " << read.error->why;
    return app::tallySessions(std::move(read.sessions), options);
}

// The hand-worked cases: each a session, the fact looked at, and what the
// report must make of it.
TEST(PracticeReport, ScriptedSessionsGiveTheCountsWorkedOutByHand)
{
    struct Case {
        std::string what;
        std::string events;
        int a, b;
        app::Fluency fluency;
        int shown, firedAt, right, wrongChoices;
        std::optional<std::int64_t> medianMs;
    };
    const std::vector<Case> cases = {
        // Five ships at 0; the child shoots the other four first, then moves
        // to column 5 at 20 s and answers 9 + 1 at 21.5 s: 1.5 s, not 21.5.
        {"a sum shot last",
         keyboardGame + "0 ship 1 2 2\n0 ship 2 3 3\n0 ship 3 4 4\n0 ship 4 5 5\n0 ship 5 9 1\n0 at 1\n1000 hit 1 4\n"
                        "1500 ship 1 6 0\n2000 at 2\n3000 hit 2 6\n3500 ship 2 6 1\n9000 at 5\n20000 at 5\n21500 hit 5 10\n",
         9, 1, app::Fluency::Slow, 1, 1, 1, 0, 1500},
        // One slip, then right: not "needs practice"; right twice in time
        // after it: fluent.
        {"one slip then right", keyboardGame + "0 ship 1 3 4\n0 at 1\n1000 miss 1 6\n2000 hit 1 7\n", 3, 4,
         app::Fluency::Slow, 1, 2, 1, 0, 1000},
        {"one slip then right twice",
         keyboardGame + "0 ship 1 3 4\n0 at 1\n1000 miss 1 6\n2000 hit 1 7\n2500 ship 1 3 4\n4000 hit 1 7\n", 3, 4,
         app::Fluency::Fluent, 2, 3, 2, 0, 1250},
        {"wrong in two of the last three",
         keyboardGame + "0 ship 1 3 4\n0 at 1\n1000 hit 1 7\n1500 ship 1 3 4\n2000 miss 1 8\n2500 miss 1 6\n", 3, 4,
         app::Fluency::NeedsPractice, 2, 3, 1, 0, 1000},
        {"slow but right", keyboardGame + "0 ship 1 3 4\n0 at 1\n9000 hit 1 7\n9500 ship 1 3 4\n20000 hit 1 7\n", 3, 4,
         app::Fluency::Slow, 2, 2, 2, 0, 9750},
        // A ship nobody aimed at is shown, not wrong.
        {"a ship never aimed at", keyboardGame + "0 ship 1 0 5\n0 ship 2 2 2\n0 at 2\n1000 hit 2 4\n", 0, 5,
         app::Fluency::NotAnswered, 1, 0, 0, 0, std::nullopt},
        {"a sum never shown", keyboardGame + "0 ship 1 2 2\n", 8, 8, app::Fluency::NeverShown, 0, 0, 0, 0,
         std::nullopt},
        // In joystick mode the game set 8: a shot from under 3 + 5 is a
        // wrong choice of ship, not a wrong sum typed.
        {"a joystick shot under the wrong ship",
         joystickGame + "0 ship 1 3 5\n0 ship 2 4 4\n0 at 1\n1500 miss 1 8 set\n1600 at 2\n2000 hit 2 8 set\n", 3, 5,
         app::Fluency::NotAnswered, 1, 0, 0, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const app::PracticeTally tally = tallyOf(header("Ann", "s1") + c.events);
        ASSERT_EQ(tally.players.size(), 1u) << c.what;
        const app::FactRecord& fact = tally.players[0].fact(c.a, c.b);
        EXPECT_EQ(app::fluencyOf(fact), c.fluency) << c.what;
        EXPECT_EQ(fact.shown, c.shown) << c.what;
        EXPECT_EQ(fact.firedAt, c.firedAt) << c.what;
        EXPECT_EQ(fact.right, c.right) << c.what;
        EXPECT_EQ(fact.wrongChoices, c.wrongChoices) << c.what;
        EXPECT_EQ(app::medianOf(fact.recallMs), c.medianMs) << c.what;
    }
}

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
    EXPECT_EQ(games[0].date + " " + games[0].clock, "2026-12-21 23:59:00");
    EXPECT_EQ(games[1].date + " " + games[1].clock, "2026-12-21 23:59:33");
    EXPECT_EQ(games[2].date + " " + games[2].clock, "2026-12-22 00:00:36") << "past midnight: the next day";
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
        {}, app::ReportKind::Text, {1, 0});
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
        app::composedReport(app::readPracticeLog(header("Ann", "s1") + events).sessions, {}, app::ReportKind::Text, {1, 0});
    const std::size_t row = text.find("\n  5 + 4 = 9");
    ASSERT_NE(row, std::string::npos) << text;
    const std::string line = text.substr(row + 1, text.find('\n', row + 1) - row - 1);
    EXPECT_NE(line.find("5, 18, 1, 10 +7 more"), std::string::npos) << line;
    EXPECT_NE(line.find("  9.8  "), std::string::npos) << "the answer time in a column of its own: " << line;
}

TEST(PracticeReport, CutListsTellHowManyMore)
{
    EXPECT_EQ(app::cutList({"1", "2", "3"}, 20), "1, 2, 3");
    EXPECT_EQ(app::cutList({"10", "11", "12", "13", "14", "15"}, 14), "10, 11 +4 more");
    EXPECT_EQ(app::cutList({"10", "11", "12", "13", "14", "15"}, 13), "10 +5 more");
    EXPECT_EQ(app::cutList({"a very long item"}, 5), "a very long item");
    EXPECT_EQ(app::cutList({}, 5), "");
}

// A generated class: player k is fluent in the sums a + b with a < k (shot
// right fast three times), slow in the others.
TEST(PracticeReport, AClassOfGeneratedSessionsShowsWhoIsFluentInWhat)
{
    std::string log;
    for (int k = 1; k <= 4; ++k) {
        log += header("P" + std::to_string(k), "id" + std::to_string(k)) + keyboardGame + "0 at 1\n";
        int ms = 0;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 10; ++b)
                for (int round = 0; round < 3; ++round) {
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
    // A session of the date that makes the rows a fluent: three quick hits each.
    const auto session = [](const std::string& date, const std::string& id, int fromRow, int toRow) {
        std::string log = "velloquintarix practice 1\nprogram 1.0.0\nplayer Ann\nsession " + id + "\nstart " + date +
                          " 09:30:00.000\n" + keyboardGame + "0 at 1\n";
        int ms = 0;
        for (int a = fromRow; a <= toRow; ++a)
            for (int b = 0; b < 10; ++b)
                for (int round = 0; round < 3; ++round) {
                    log += std::to_string(ms) + " ship 1 " + std::to_string(a) + ' ' + std::to_string(b) + '\n';
                    ms += 2000;
                    log += std::to_string(ms) + " hit 1 " + std::to_string(a + b) + '\n';
                }
        return log;
    };
    const std::string firstWeek = session("2026-12-21", "a", 0, 2) + session("2026-12-24", "b", 3, 3);
    const std::string later = session("2027-01-20", "c", 4, 5);
    const std::string wrongClock = session("2000-01-01", "w", 9, 9);
    struct Case {
        const char* what;
        std::string log;
        int fluent, afterFirstWeek;
    };
    for (const Case& c : std::vector<Case>{
             {"rightly dated", firstWeek + later, 60, 40},
             {"one session dated by a wrong clock", wrongClock + firstWeek + later, 70, 50},
             {"only wrongly dated sessions", wrongClock, 10, 10},
         }) {
        const app::PracticeTally tally = tallyOf(c.log);
        ASSERT_EQ(tally.players.size(), 1u) << c.what;
        EXPECT_EQ(app::fluentCount(tally.players[0]), c.fluent) << c.what;
        EXPECT_EQ(tally.players[0].fluentAfterFirstWeek, c.afterFirstWeek) << c.what;
    }
}

// The facts to practise take every fact tied with the last one taken.
TEST(PracticeReport, FactsToPractiseAreNotCutByTies)
{
    std::string events = keyboardGame + "0 at 1\n";
    for (int b = 0; b < 8; ++b)
        events += std::to_string(b * 10) + " ship 1 2 " + std::to_string(b) + "\n" + std::to_string(b * 10 + 5) +
                  " miss 1 99\n";
    const auto next = app::factsToPractise(tallyOf(header("Ann", "s1") + events).players[0], 6, 4000);
    EXPECT_EQ(next.size(), 8u);
}

// Scripted games end to end, recorded and reported as the journal's replay
// has it: the program ending inside a miss's pause, Ctrl-Break during a tone.
struct PlayedAndReported {
    std::string live;
    app::PracticeTally reported;
    std::string reportStderr;
};

PlayedAndReported playAndReport(const std::string& script)
{
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path file = folder / "script.txt";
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
    testing::internal::CaptureStderr();
    app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}, {}, &keeping);
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    auto sessions = app::reportedSessions(*options.recordFile, VQ_TEST_DATA_DIR, err);
    played.reportStderr = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sessions) << err.str();
    if (sessions)
        played.reported = app::tallySessions(*sessions, {});
    return played;
}

TEST(PracticeReport, AMissCountsWhenTheProgramEndsInItsPause)
{
    // The launcher starts under 1 + 9; 3 misses it, and the script ends
    // (the window closes) within the miss's pause.
    const PlayedAndReported played = playAndReport("wait 1\nkey space\nwait 0.1\ntype 3\nkey space\nwait 0.15\n");
    for (const app::PracticeTally& tally : {played.reported, tallyOf(played.live)}) {
        ASSERT_EQ(tally.players.at(0).games.size(), 1u) << played.live;
        EXPECT_EQ(tally.players[0].games[0].misses, 1) << played.live;
        EXPECT_EQ(tally.players[0].fact(1, 9).wrongAnswers, (std::vector<int>{3})) << played.live;
        EXPECT_EQ(tally.players[0].games[0].ending, app::GameEnding::LeftProgram);
    }
}

TEST(PracticeReport, CtrlBreakDuringAToneLeavesTheProgram)
{
    // The hit's explosion sounds for a while: Ctrl-Break comes during it.
    const PlayedAndReported played =
        playAndReport("wait 1\nkey space\nwait 0.1\ntype 10\nkey space\nwait 0.08\nkey ctrl-break\nwait 1\n");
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

std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PracticeReport, TodaysFixturesKeepTheirReport)
{
    const Fixture fixture;
    EXPECT_EQ(reportOf(fixture.files()), fileText(fixture.folder / "report.expected"));
}

TEST(PracticeReport, AJournalOfALaterVersionStillReports)
{
    const Fixture fixture;
    const fs::path folder = testsupport::makeTempFolder();
    std::vector<std::string> files;
    for (const std::string& file : fixture.files()) {
        std::string text = fileText(file);
        const std::string today = std::string("program ") + VQ_VERSION + "\n";
        for (std::size_t at; (at = text.find(today)) != std::string::npos;)
            text.replace(at, today.size(), "program 2.7.0\n");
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
                        << "0 ship 4 1 4\n0 ship 5 1 5\n0 at 1\n100 hit 1 2\n200 hit 1 77 7\n";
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
                               "100 hit 1 2\n200 hit 1 77 7\n";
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
    const std::string headerOnly = text.substr(0, text.find("\ntime ") + 1);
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
        const auto sessions = app::reportedSessions((folder / "cut.vqj").string(), VQ_TEST_DATA_DIR, err);
        ASSERT_TRUE(sessions) << err.str();
        const app::PracticeTally tally = app::tallySessions(*sessions, {});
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
    EXPECT_NE(csv.find("kind,player,sum,a,b,state,shown,fired_at,right,wrong_answers,answer_seconds"),
              std::string::npos);
    EXPECT_NE(csv.find("facts,\"Ann, \"\"the first\"\"\",3 + 4 = 7,3,4,needs practice,1,3,1,6 5,0.9,0.9,"),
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
    const std::string html = app::practiceReportHtml(sessions, {});
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    EXPECT_EQ(html.find("href=\"http"), std::string::npos);
    EXPECT_NE(html.find("<link rel=\"icon\" href=\"data:,\">"), std::string::npos) << "or the browser fetches one";
    EXPECT_EQ(html.find("url("), std::string::npos);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("The class"), std::string::npos);
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/JournalPractice.h"
#include "app/LivePractice.h"
#include "app/ScriptRunner.h"
#include "app/UserFile.h"
#include "practice/log/PracticeLogReader.h"
#include "practice/log/PracticeLogWriter.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct Played {
    std::string live;     // the practice log written as the script ran
    fs::path journal;     // the journal recorded beside it
    std::vector<std::size_t> chunkSizes;
};

Played playScript(const std::string& name, const fs::path& folder)
{
    app::Options options;
    options.headless = true;
    options.scriptFile = (fs::path(VQ_TEST_SOURCE_DIR) / "tests/app/scripts" / (name + ".txt")).string();
    options.seed = 1;
    options.recordFile = (folder / (name + ".vqj")).string();
    Played played;
    played.journal = *options.recordFile;
    app::PracticeKeeping keeping{"Ann", [&](std::string_view chunk) {
                                     played.live += chunk;
                                     played.chunkSizes.push_back(chunk.size());
                                 }};
    std::istringstream in;
    std::ostringstream out, err;
    app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}, {}, &keeping);
    return played;
}

std::string journalText(const fs::path& journal)
{
    std::ostringstream err;
    return *app::readUserFile(journal.string(), "journal", journal.string(), err);
}

std::vector<std::string> eventLines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] >= '0' && line[0] <= '9')
            lines.push_back(line.substr(line.find(' ') + 1));
    return lines;
}

// The log written live and the one a replay of its journal writes are the
// same, so a session kept both ways counts once and reports the same.
TEST(PracticeLog, AReplayedJournalWritesTheLogWrittenLive)
{
    const fs::path folder = testsupport::makeTempFolder();
    for (const char* script : {"keyboard-hit-miss-crash", "joystick-game", "ctrl-break-leaves", "end-by-t"}) {
        const Played played = playScript(script, folder);
        machine::journal::JournalReader journal(journalText(played.journal));
        const app::JournalPracticeLog replayed = app::journalPracticeLog(journal, VQ_TEST_DATA_DIR, "Ann");
        EXPECT_EQ(replayed.text, played.live) << script;
        EXPECT_EQ(replayed.end, app::JournalReplay::End::Finished) << script;
        for (std::size_t size : played.chunkSizes)
            EXPECT_GT(size, 0u);
    }
}

// Wave 1 of the script: 9 + 9, 1 + 9, 2 + 3, 3 + 6, 9 + 8, the launcher under 1 + 9;
// 10 hits it, 3 misses the 5 + 4 that replaced it, then a ship crashes and the
// second wave comes; the script's end closes the window.
TEST(PracticeLog, HoldsTheShipsShotsAndStandsOfTheGame)
{
    const Played played = playScript("keyboard-hit-miss-crash", testsupport::makeTempFolder());
    const std::vector<std::string> lines = eventLines(played.live);
    ASSERT_GE(lines.size(), 12u) << played.live;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11),
              (std::vector<std::string>{"game 7 9 2 keys", "wave 1", "ship 1 9 9", "ship 2 1 9", "ship 3 2 3",
                                        "ship 4 3 6", "ship 5 9 8", "at 2", "hit 2 10", "ship 2 5 4", "miss 2 3"}))
        << played.live;
    EXPECT_EQ(lines[11], "wave 2") << played.live;
    EXPECT_EQ(lines[lines.size() - 2], "end left");
    EXPECT_EQ(lines.back(), "bye");

    const app::PracticeLogRead read = app::readPracticeLog(played.live);
    ASSERT_FALSE(read.error) << read.error->line << ": " << read.error->why;
    ASSERT_EQ(read.sessions.size(), 1u);
    const app::PracticeSession& session = read.sessions[0];
    EXPECT_EQ(session.player, "Ann");
    EXPECT_EQ(session.program, VQ_VERSION);
    EXPECT_EQ(session.formatVersion, 1);
    EXPECT_EQ(session.startTimeOfDayMs, 9 * 3600 * 1000);
    EXPECT_TRUE(session.id.ends_with("-090000.000000-s1")) << session.id;
    EXPECT_TRUE(session.closed);
    int hits = 0, misses = 0;
    for (const app::PracticeEvent& e : session.events)
        if (e.kind == app::PracticeEventKind::Shot)
            ++(e.hit ? hits : misses);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(misses, 1);
}

// A journal is reported whatever version of the program recorded it: the
// game's rules do not change between versions.
TEST(PracticeLog, AJournalOfAnotherVersionStillGivesItsLog)
{
    const Played played = playScript("keyboard-hit-miss-crash", testsupport::makeTempFolder());
    std::string text = journalText(played.journal);
    const std::string today = std::string("program ") + VQ_VERSION + "\n";
    ASSERT_NE(text.find(today), std::string::npos);
    text.replace(text.find(today), today.size(), "program 99.1.0\n");
    machine::journal::JournalReader journal(text);
    const app::JournalPracticeLog replayed = app::journalPracticeLog(journal, VQ_TEST_DATA_DIR, "Ann");
    EXPECT_EQ(eventLines(replayed.text), eventLines(played.live));
    EXPECT_NE(replayed.text.find("program 99.1.0\n"), std::string::npos);
}

// The Pause key stops the game's clock; the log says how long, so that the
// report dates what came after it by the day's clock.
TEST(PracticeLog, APauseIsWrittenWithItsRealLength)
{
    std::int64_t now = 5000000, paused = 0;
    std::string log;
    app::PracticeLogWriter writer({"1.0.0", "Ann", "id", "2026-12-21", 0}, [&](std::string_view c) { log += c; },
                                  [&] { return now; }, [&] { return paused; });
    auto records = std::make_unique<play::GameRecords>();
    play::PassView pass;
    now += 1000000;
    writer.afterPass(*records, pass);
    paused += 20000400;  // the next pass comes 20 s of real time later
    now += 6000;
    writer.afterPass(*records, pass);
    paused += 600;       // with the 0.4 ms left over, a whole ms more
    now += 6000;
    writer.afterPass(*records, pass);
    EXPECT_NE(log.find("\n1000 pause 20000\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\n1006 pause 1\n"), std::string::npos) << log;
}

const std::string header = "velloquintarix practice 1\nprogram 1.0.0\nplayer Bo Li\nsession 20261221-093000.000000\n"
                           "start 2026-12-21 09:30:00.000\n";

TEST(PracticeLog, ReadsEveryEventAndTellsWhereALineDoesNotRead)
{
    const app::PracticeLogRead read =
        app::readPracticeLog(header + "0 game 5 6 3 stick\r\n10 wave 1\n10 ship 4 3 5\n20 at 4\n900 pause 20000\n"
                                      "950 hit 4 8 set\n960 miss 4 7 set\n1000 end t\n1001 bye\n" + header);
    ASSERT_FALSE(read.error) << read.error->line << ": " << read.error->why;
    ASSERT_EQ(read.sessions.size(), 2u);
    const app::PracticeSession& s = read.sessions[0];
    EXPECT_EQ(s.player, "Bo Li");
    EXPECT_EQ(s.date, "2026-12-21");
    EXPECT_EQ(s.startTimeOfDayMs, 34200000);
    ASSERT_EQ(s.events.size(), 8u);
    EXPECT_EQ(s.events[0].settings, (play::GameSettings{5, 6, 3, -1}));
    EXPECT_EQ(s.events[2].kind, app::PracticeEventKind::Ship);
    EXPECT_EQ(s.events[2].a * 10 + s.events[2].b, 35);
    EXPECT_EQ(s.events[4].pausedMs, 20000);
    EXPECT_TRUE(s.events[5].hit && s.events[5].answerSet);
    EXPECT_EQ(s.events[6].answer, 7);
    EXPECT_EQ(s.events[7].ending, app::GameEnding::EndedWithT);
    EXPECT_TRUE(s.closed);
    EXPECT_FALSE(read.sessions[1].closed);

    struct Case {
        int line;
        std::string why;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1, "not a practice log", "velloquintarix journal 1\n"},
        {1, "written in version 2 of the practice log; this program reads up to 1", "velloquintarix practice 2\n"},
        {3, "\"player\" is expected", "velloquintarix practice 1\nprogram 1\nsession x\n"},
        {6, "outside a game", header + "5 ship 1 2 3\n"},
        {7, "a ship gives its column", header + "0 game 7 9 2 keys\n5 ship 6 2 3\n"},
        {7, "a shot gives its column and its answer", header + "0 game 7 9 2 keys\n5 hit 1 2 maybe\n"},
        {7, "no such event", header + "0 game 7 9 2 keys\n5 jump 1\n"},
        {7, "a line after the session's end", header + "0 bye\n1 game 7 9 2 keys\n"},
    };
    for (const Case& c : cases) {
        const app::PracticeLogRead bad = app::readPracticeLog(c.text);
        ASSERT_TRUE(bad.error) << c.text;
        EXPECT_EQ(bad.error->line, c.line) << c.text;
        EXPECT_NE(bad.error->why.find(c.why), std::string::npos) << bad.error->why;
    }
}

// A write cut off by a kill or a power cut leaves half a line: it is left
// out, and what came before it reads.
TEST(PracticeLog, AHalfWrittenLastLineIsLeftOut)
{
    for (const std::string& tail : {std::string("950 hit 4 1"), std::string("950 hi"), std::string("")}) {
        const app::PracticeLogRead read = app::readPracticeLog(header + "0 game 7 9 2 keys\n10 wave 1\n" + tail);
        ASSERT_FALSE(read.error) << tail;
        ASSERT_EQ(read.sessions.size(), 1u);
        EXPECT_EQ(read.sessions[0].events.size(), 2u) << tail;
    }
    EXPECT_TRUE(app::readPracticeLog("velloquintarix practice 1\nprogram 1.0.0\npla").sessions.empty());
}

}  // namespace

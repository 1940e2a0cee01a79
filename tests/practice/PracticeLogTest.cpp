#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/JournalPractice.h"
#include "app/LivePractice.h"
#include "app/Recording.h"
#include "app/RunGame.h"
#include "app/ScriptRunner.h"
#include "app/UserFile.h"
#include "practice/log/PracticeLogReader.h"
#include "practice/log/PracticeLogWriter.h"
#include "machine/headless/HeadlessHost.h"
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

// In a window the clock moves between any two readings, and the game reads
// it many times a pass: the live log takes the game's own readings, as the
// replay of its journal does, so the two are one session to the report.
TEST(PracticeLog, AWindowSessionsLiveLogIsTheLogOfItsJournal)
{
    const fs::path folder = testsupport::makeTempFolder();
    machine::headless::HeadlessHost host;
    host.setClockStepMicros(700);
    host.setPassBatchMicros(16667);
    host.setSleepThroughIdlePasses(true);
    const std::vector<std::pair<const char*, std::int64_t>> keys = {
        {" ", 1000000}, {"1", 1100000}, {"0", 1200000}, {" ", 1300000}, {"3", 2300000}, {"i", 2400000}};
    for (const auto& [key, at] : keys)
        host.typeKey(key, at);
    host.endAt(8000000);
    std::string live;
    const app::PracticeKeeping keeping{"Ann", [&](std::string_view chunk) { live += chunk; }};
    std::ostringstream err;
    const fs::path journal = folder / "window.vqj";
    auto recording = app::SessionRecording::open(journal.string(), host, VQ_TEST_DATA_DIR, 1, "Ann", err);
    ASSERT_TRUE(recording) << err.str();
    app::runGame(host, VQ_TEST_DATA_DIR, 1, {}, recording.get(), &keeping);
    recording.reset();
    ASSERT_NE(live.find(" hit 2 10\n"), std::string::npos) << live;
    machine::journal::JournalReader reader(journalText(journal));
    EXPECT_EQ(reader.header().player, "Ann");
    EXPECT_EQ(app::journalPracticeLog(reader, VQ_TEST_DATA_DIR).text, live);
}

// Wave 1 of the script: 9 + 9, 1 + 9, 2 + 3, 3 + 6, 9 + 8, the launcher under 1 + 9;
// 10 hits it, 3 misses the 5 + 4 that replaced it, then a ship crashes and the
// second wave comes; the script's end closes the window.
TEST(PracticeLog, HoldsTheShipsShotsAndStandsOfTheGame)
{
    const Played played = playScript("keyboard-hit-miss-crash", testsupport::makeTempFolder());
    const std::vector<std::string> lines = eventLines(played.live);
    ASSERT_GE(lines.size(), 16u) << played.live;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 16),
              (std::vector<std::string>{"game 7 9 2 keys", "wave 1", "ship 1 9 9", "ship 2 1 9", "ship 3 2 3",
                                        "ship 4 3 6", "ship 5 9 8", "at 2", "key 1 1", "key 10 0", "hit 2 10",
                                        "ship 2 5 4", "key 3 3", "miss 2 3", "crash 2", "wave 2"}))
        << played.live;
    EXPECT_EQ(lines[lines.size() - 2], "end left");
    EXPECT_EQ(lines.back(), "bye");

    const app::PracticeLogRead read = app::readPracticeLog(played.live);
    ASSERT_FALSE(read.error) << read.error->line << ": " << read.error->why;
    ASSERT_EQ(read.sessions.size(), 1u);
    const app::PracticeSession& session = read.sessions[0];
    EXPECT_EQ(session.player, "Ann");
    EXPECT_EQ(session.program, VQ_VERSION);
    EXPECT_EQ(session.formatVersion, 2);
    EXPECT_EQ(session.startTimeOfDayMs, 9 * 3600 * 1000);
    // The local date, and a random part no other device shares.
    EXPECT_EQ(session.id.size(), 8u + 1 + 16) << session.id;
    EXPECT_EQ(session.id.substr(0, 8), session.date.substr(0, 4) + session.date.substr(5, 2) + session.date.substr(8, 2));
    EXPECT_NE(session.id, app::readPracticeLog(playScript("keyboard-hit-miss-crash", testsupport::makeTempFolder()).live)
                              .sessions.at(0)
                              .id);
    EXPECT_EQ(session.utcStart.size(), 23u) << session.utcStart;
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
    app::PracticeLogWriter writer({"1.0.0", "Ann", "id", "2026-12-21", 0, {}}, [&](std::string_view c) { log += c; },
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

const std::string header2 = "velloquintarix practice 2\nprogram 1.0.0\nplayer Bo Li\nsession 20261221-0123456789abcdef\n"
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
        {4, "the header names no start", "velloquintarix practice 1\nprogram 1\nsession x\n0 game 7 9 2 keys\n"},
        {3, "a session needs its id", "velloquintarix practice 2\nplayer Ann\nsession\n"},
        {6, "outside a game", header + "5 ship 1 2 3\n"},
        {7, "a ship gives its column", header + "0 game 7 9 2 keys\n5 ship 6 2 3\n"},
        {7, "a shot gives its column and its answer", header + "0 game 7 9 2 keys\n5 hit 1 100\n"},
        {7, "an answer key gives the answer it leaves", header2 + "0 game 7 9 2 keys\n5 key 7 Q\n"},
        {7, "a crash gives its column", header2 + "0 game 7 9 2 keys\n5 crash 6\n"},
        {7, "a line after the session's end", header + "0 bye\n1 game 7 9 2 keys\n"},
    };
    for (const Case& c : cases) {
        const app::PracticeLogRead bad = app::readPracticeLog(c.text);
        ASSERT_TRUE(bad.error) << c.text;
        EXPECT_EQ(bad.error->line, c.line) << c.text;
        EXPECT_NE(bad.error->why.find(c.why), std::string::npos) << bad.error->why;
    }
}

// Within a version a reader leaves what it does not know, so that a later
// writer of the same version can add to it: a header line, an event's word,
// numbers and words past an event's own. A word of a later version in an
// earlier version's log is one it does not know.
TEST(PracticeLog, WithinAVersionWhatIsNotKnownIsLeft)
{
    const app::PracticeLogRead read = app::readPracticeLog(
        "velloquintarix practice 2\nprogram 1.0.0\nmood sunny\nsession 20261221-0123456789abcdef\nplayer Bo Li\n"
        "start 2026-12-21 09:30:00.000 +01:00\nutc 2026-12-21 08:30:00.000\n0 game 7 9 2 keys left-handed\n0 wave 1\n"
        "0 ship 2 1 9 blue\n0 at 2\n10 wink 3\n500 key 1 1 loud\n600 key 10 0\n700 hit 2 10 set 5\n800 crash 2 9\n"
        "900 end t\n1000 bye\n" +
        header + "0 game 7 9 2 keys\n5 key 7 7\n6 crash 1\n7 end t\n");
    ASSERT_FALSE(read.error) << read.error->line << ": " << read.error->why;
    ASSERT_EQ(read.sessions.size(), 2u);
    const app::PracticeSession& s = read.sessions[0];
    EXPECT_EQ(s.player, "Bo Li");
    EXPECT_EQ(s.id, "20261221-0123456789abcdef");
    EXPECT_EQ(s.startTimeOfDayMs, 34200000);
    EXPECT_EQ(s.utcStart, "2026-12-21 08:30:00.000");
    using K = app::PracticeEventKind;
    std::vector<K> kinds;
    for (const app::PracticeEvent& e : s.events)
        kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Game, K::Wave, K::Ship, K::Stand, K::Key, K::Key, K::Shot, K::Crash, K::End}));
    EXPECT_EQ(s.events[4].key, '1');
    EXPECT_EQ(s.events[5].answer, 10);
    EXPECT_TRUE(s.events[6].answerSet);
    EXPECT_EQ(s.events[7].column, 2);
    EXPECT_EQ(read.sessions[1].events.size(), 2u) << "a version 1 log has no keys nor crashes";
}

// A session of a later version than the reader's is left out alone, named,
// and the sessions after it in the file are read as ever.
TEST(PracticeLog, ALaterVersionsSessionIsLeftOutAloneAndNamed)
{
    const std::string later = "velloquintarix practice 3\nprogram 2.0.0\nplayer Cy\nsession 20270301-feedfacefeedface\n"
                              "start 2027-03-01 10:00:00.000\n0 game 7 9 2 keys\n0 teleport 4\n5 bye\n";
    const app::PracticeLogRead read = app::readPracticeLog(header + "0 game 7 9 2 keys\n1 end t\n" + later + header2 +
                                                           "0 game 7 9 2 keys\n");
    ASSERT_FALSE(read.error) << read.error->line << ": " << read.error->why;
    EXPECT_EQ(read.sessions.size(), 2u);
    ASSERT_EQ(read.leftOut.size(), 1u);
    EXPECT_EQ(read.leftOut[0].line, 8);
    EXPECT_EQ(read.leftOut[0].version, 3);
    EXPECT_EQ(read.leftOut[0].player, "Cy");
    EXPECT_EQ(read.leftOut[0].id, "20270301-feedfacefeedface");
    EXPECT_EQ(read.leftOut[0].why, "written in version 3 of the practice log; this program reads up to 2");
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

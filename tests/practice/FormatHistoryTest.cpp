// The formats a session is kept in, against their history: what each released
// state wrote still reads, and a change of what the writers write cannot slip
// in without its version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/JournalPractice.h"
#include "app/PracticeReport.h"
#include "app/ScriptRunner.h"
#include "machine/Fnv1a.h"
#include "machine/journal/JournalFormat.h"
#include "machine/journal/JournalReader.h"
#include "practice/log/PracticeKeeping.h"
#include "practice/log/PracticeLogFormat.h"
#include "practice/log/PracticeLogReader.h"
#include "practice/log/PracticeLogWriter.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

const fs::path formats = fs::path(VQ_TEST_SOURCE_DIR) / "tests/formats";

std::string fileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A session played by a script, its practice log written live and its journal.
struct Played {
    std::string log;
    std::string journal;
};

Played play(const fs::path& script, int seed, const fs::path& folder)
{
    app::Options options;
    options.headless = true;
    options.scriptFile = script.string();
    options.seed = seed;
    options.recordFile = (folder / (script.stem().string() + ".vqj")).string();
    Played played;
    app::PracticeKeeping keeping{"Ann", [&](std::string_view chunk) { played.log += chunk; }};
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_LE(app::runScript(options, VQ_TEST_DATA_DIR, {in, out, err}, {}, &keeping), 1) << err.str();
    played.journal = fileText(*options.recordFile);
    return played;
}

app::JournalPracticeLog journalLog(const std::string& text, const std::string& player = {})
{
    machine::journal::JournalReader journal(text);
    return app::journalPracticeLog(journal, VQ_TEST_DATA_DIR, player);
}

bool isNumber(const std::string& word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

// What a line looks like to a reader, without what it says: its words as
// they are, its numbers as N (the first line's version too: the fingerprint
// is pinned for it). A header line's value is a name, a version or a date,
// kept as V.
std::string shapeOf(const std::string& line, const std::set<std::string>& headerWords)
{
    std::istringstream in(line);
    std::string word, shape;
    in >> word;
    if (headerWords.count(word))
        return word + (in >> std::ws, in.peek() == EOF ? "" : " V");
    for (bool first = true; !first || !word.empty(); first = false) {
        if (!first && !(in >> word))
            break;
        if (!shape.empty())
            shape += ' ';
        shape += isNumber(word) ? "N" : word;
    }
    return shape;
}

// A journal's line as its shape, its hashes as H and the keys of a wait or a
// pump as K, however many.
std::string journalShapeOf(const std::string& shape)
{
    std::istringstream in(shape);
    std::string question, word, kept;
    in >> question;
    kept = question;
    bool keys = question == "wait" || question == "pump";
    while (in >> word) {
        const bool hash = word.size() == 16 && word.find_first_not_of("0123456789abcdef") == std::string::npos;
        keys = keys && word != "closed";
        if (keys && word != "break")
            word = "K";
        else if (hash)
            word = "H";
        if (!(word == "K" && kept.ends_with(" K")))
            kept += ' ' + word;
    }
    return kept;
}

// The shapes of every line the writer wrote, each once, sorted, and their
// fingerprint: what a reader of that version must take.
struct Shapes {
    std::set<std::string> lines;
    std::uint64_t fingerprint() const
    {
        std::uint64_t hash = machine::fnv1aBasis;
        for (const std::string& line : lines)
            for (char c : line + '\n')
                hash = machine::fnv1aStep(hash, static_cast<std::uint8_t>(c));
        return hash;
    }
    std::string listed() const
    {
        std::string text;
        for (const std::string& line : lines)
            text += "  " + line + '\n';
        return text;
    }
};

std::string hex(std::uint64_t value)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Every whole-game script that ends a game in its own way, and the keyboard
// session of the fixtures: between them every event the writer writes.
std::vector<Played> playedSessions(const fs::path& folder)
{
    const fs::path scripts = fs::path(VQ_TEST_SOURCE_DIR) / "tests/app/scripts";
    std::vector<Played> played;
    for (const fs::path& script : {formats / "keys.txt", scripts / "joystick-game.txt", scripts / "end-by-run-time.txt",
                                   scripts / "end-by-third-crash.txt", scripts / "ctrl-break-leaves.txt"})
        played.push_back(play(script, 1, folder));
    // An answer stepped down with X: no whole-game script types one.
    const fs::path stepped = folder / "stepped-down.txt";
    std::ofstream(stepped) << "wait 1\nkey space\nwait 0.1\nkey x\nkey space\nwait 1\n";
    played.push_back(play(stepped, 1, folder));
    return played;
}

// The Pause key needs a window: the writer's pause line is made here.
std::string pauseLines()
{
    std::int64_t now = 0, paused = 0;
    std::string log;
    app::PracticeLogWriter writer({"1.0.0", "Ann", "id", "2026-12-21", 0, {}}, [&](std::string_view c) { log += c; },
                                  [&] { return now; }, [&] { return paused; });
    auto records = std::make_unique<play::GameRecords>();
    play::PassView pass;
    writer.afterPass(*records, pass);
    paused += 2000000;
    now += 6000;
    writer.afterPass(*records, pass);
    return log;
}

// The fingerprints of what each version of a format's writer writes. A
// version once released keeps its line here for ever; a change of the writer
// that a reader would see needs a new version and a new line.
const std::map<int, std::uint64_t> practiceLogFingerprints = {
    {1, 0x98ad0e56555af1cdull},
    {2, 0x11dfa7cb99a09336ull},
};
const std::map<int, std::uint64_t> journalFingerprints = {
    {2, 0x2f4652e98c29f533ull},  // version 1 was before this test: its recorder is gone, its journals are kept
};

void expectPinned(const Shapes& shapes, const std::map<int, std::uint64_t>& pinned, int version, const char* format)
{
    ASSERT_TRUE(pinned.count(version)) << "the " << format << "'s version " << version << " has no fingerprint";
    EXPECT_EQ(hex(shapes.fingerprint()), hex(pinned.at(version)))
        << "the " << format << "'s writer writes other lines than version " << version
        << " did: a reader of that version would not take them. Give the format a new version (and its reader the "
           "old one's lines as they were), then pin the new version's fingerprint. The lines now:\n"
        << shapes.listed();
}

TEST(FormatHistory, APracticeLogThatChangesChangesItsVersion)
{
    const fs::path folder = testsupport::makeTempFolder();
    const std::set<std::string> headerWords{"program", "player", "session", "start", "utc"};
    Shapes shapes;
    std::string text = pauseLines();
    for (const Played& played : playedSessions(folder))
        text += played.log;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        shapes.lines.insert(shapeOf(line, headerWords));
    expectPinned(shapes, practiceLogFingerprints, app::practicelog::version, "practice log");
}

TEST(FormatHistory, AJournalThatChangesChangesItsVersion)
{
    const fs::path folder = testsupport::makeTempFolder();
    const std::set<std::string> headerWords{"program", "check", "player", "session", "utc", "date", "start", "seed"};
    Shapes shapes;
    for (const Played& played : playedSessions(folder)) {
        std::istringstream in(played.journal);
        for (std::string line; std::getline(in, line);)
            shapes.lines.insert(journalShapeOf(shapeOf(line, headerWords)));
    }
    expectPinned(shapes, journalFingerprints, machine::journal::journalVersion, "journal");
}

// What a released state wrote, kept as it was: each file of it reads whole,
// with the sessions it held, and each journal replays to its end.
TEST(FormatHistory, EveryReleasedStateStillReads)
{
    struct Log {
        fs::path file;
        std::size_t sessions;
    };
    for (const Log& log : {Log{formats / "1.0.0/every-line.vqp", 3}, Log{formats / "1.0.0/export-all-players.vqp", 5},
                           Log{formats / "1.0.0/kept/Ann/2027-01-02-084806.vqp", 1}}) {
        const app::PracticeLogRead read = app::readPracticeLog(fileText(log.file));
        EXPECT_FALSE(read.error) << log.file << ':' << read.error->line << ": " << read.error->why;
        EXPECT_EQ(read.sessions.size(), log.sessions) << log.file;
    }
    for (const fs::path& journal :
         {formats / "1.0.0/keys.vqj", formats / "1.0.0/joystick.vqj", formats / "1.0.0-first-check/keys.vqj"}) {
        const app::JournalPracticeLog replayed = journalLog(fileText(journal));
        EXPECT_EQ(replayed.end, app::JournalReplay::End::Finished) << journal;
        EXPECT_TRUE(app::readPracticeLog(replayed.text).sessions.size() == 1) << journal;
    }
}

// The events of a log that a log of version 1 also holds.
std::vector<app::PracticeEvent> eventsOfVersion1(const std::string& log)
{
    const app::PracticeLogRead read = app::readPracticeLog(log);
    EXPECT_EQ(read.sessions.size(), 1u);
    std::vector<app::PracticeEvent> events;
    for (const app::PracticeEvent& e : read.sessions.at(0).events)
        if (e.kind != app::PracticeEventKind::Key && e.kind != app::PracticeEventKind::Crash)
            events.push_back(e);
    return events;
}

// The journals of the first form checked their frames another way and do not
// say so: read with the check their first frame fits, they replay as the
// same session recorded later does, and as its log kept live said, with the
// answer keys and crashes that today's log holds besides.
TEST(FormatHistory, AJournalFromBeforeTheFrameCheckChangedReplays)
{
    const std::string first = journalLog(fileText(formats / "1.0.0-first-check/keys.vqj"), "Ann").text;
    const std::string later = journalLog(fileText(formats / "1.0.0/keys.vqj"), "Ann").text;
    EXPECT_EQ(first, later);
    EXPECT_NE(later.find(" key "), std::string::npos) << later;
    EXPECT_EQ(eventsOfVersion1(later), eventsOfVersion1(fileText(formats / "1.0.0/kept/Ann/2027-01-02-084806.vqp")));
}

// The report of a released state changes only where a rule of the report
// changes, in the same commit that changes it (the one file of
// tests/formats/ that is ever rewritten).
TEST(FormatHistory, TheReleasedStatesReportAsTheRulesSay)
{
    app::ReportRequest request;
    for (const char* file : {"1.0.0/every-line.vqp", "1.0.0/export-all-players.vqp", "1.0.0/kept/Ann/2027-01-02-084806.vqp",
                             "1.0.0/keys.vqj", "1.0.0/joystick.vqj", "1.0.0-first-check/keys.vqj"})
        request.files.push_back((formats / file).string());
    std::ostringstream out, err;
    testing::internal::CaptureStderr();
    EXPECT_EQ(app::runReport(request, VQ_TEST_DATA_DIR, {out, err}), 0) << err.str();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), fileText(formats / "reports/1.0.0.expected"));
}

}  // namespace

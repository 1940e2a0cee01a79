/*
 * Records scripted headless sessions as journal files, replays them, and compares the exit status,
 * the output, the error text and the final state. Most tests follow one path: recordScript runs a
 * script and keeps its last dump, then replay runs the journal and gathers what it returned and
 * printed. In between, some tests rewrite the journal with readText and writeText, so they depend
 * on the order and wording of its lines. Each test works in a temporary folder of its own. The
 * last two drive the recording, the replay and the game directly, to set a size limit and to watch
 * the window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/JournalReplay.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/RunGame.h"
#include "app/ScriptRunner.h"
#include "machine/ForwardingHost.h"
#include "machine/headless/HeadlessHost.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and control bytes as they are, so sizes and positions in the string
// are those in the file. A file that cannot be opened reads as an empty string, without a failure
// here.
std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so a replay started next finds the whole text on disk.
void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// A final newline adds no empty last line, because getline then fails with nothing read: "a\nb\n"
// gives "b". Empty text gives an empty string.
std::string lastLine(const std::string& text)
{
    std::string last;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        last = line;
    return last;
}

// What of the state a pass seldom changes: the script's last dump comes a
// pass or so before the window closes on its last moment.
std::string lastingState(const std::string& dump)
{
    // Works on words parted by white space: "tick=9 wave=1 rows=2 hits=1" becomes "wave=1 hits=1
    // ". The trailing space does no harm, as both sides of a comparison pass through here.
    std::istringstream in(dump);
    std::string kept;
    for (std::string pair; in >> pair;)
        if (!pair.starts_with("tick=") && !pair.starts_with("rows=") && !pair.starts_with("hash="))
            kept += pair + ' ';
    return kept;
}

struct Recorded {
    fs::path journal;
    std::string lastDump;  // the script's own, at its end
};

// Runs one of the whole-game scripts with a dump at its end, recording it.
Recorded recordScript(const std::string& name, const fs::path& folder)
{
    std::ifstream scriptFile(fs::path(VQ_TEST_SOURCE_DIR) / "tests/app/scripts" / (name + ".txt"));
    // The newline before dump ends a last script line that has none of its own; without it the two
    // would run together into one command.
    std::istringstream script(std::string(std::istreambuf_iterator<char>(scriptFile), {}) + "\ndump\n");
    app::Options options;
    options.headless = true;
    options.scriptFile = "-";
    options.seed = 1;
    options.recordFile = (folder / (name + ".vqj")).string();
    std::ostringstream out, err;
    // Status 0 and 1 both pass; a higher one fails the calling test and shows the script's error
    // text. As an EXPECT it does not stop the function, so the caller still gets a Recorded.
    EXPECT_LE(app::runScript(options, VQ_TEST_DATA_DIR, {script, out, err}), 1) << err.str();
    return {*options.recordFile, lastLine(out.str())};
}

struct Replayed {
    int status = -1;
    std::string out;
    std::string err;
};

// The data folder defaults to the one the recordings were made with; a test passes another to
// provoke a mismatch.
Replayed replay(const fs::path& journal, const fs::path& data = VQ_TEST_DATA_DIR)
{
    std::ostringstream out, err;
    Replayed replayed;
    replayed.status = app::runReplay(journal.string(), data, {out, err});
    replayed.out = out.str();
    replayed.err = err.str();
    return replayed;
}

TEST(Replay, EndsInTheStateAndOnTheScreenOfTheRecordedSession)
{
    const fs::path folder = testsupport::makeTempFolder();
    for (const char* name : {"keyboard-hit-miss-crash", "joystick-game", "options-for-next-game", "end-by-run-time"}) {
        const Recorded recorded = recordScript(name, folder);
        const Replayed replayed = replay(recorded.journal);
        EXPECT_EQ(replayed.status, 0) << name << ": " << replayed.err;
        EXPECT_EQ(replayed.err, "") << name << ": the program ended on the recorded screen";
        EXPECT_EQ(lastingState(lastLine(replayed.out)), lastingState(recorded.lastDump)) << name;
        // Only the presence of the field is checked, since lastingState drops its value from the
        // comparison above.
        EXPECT_NE(replayed.out.find(" hash="), std::string::npos);
    }
}

// A session that the player ended: Ctrl-Break, then nothing more to replay.
TEST(Replay, ASessionEndedByThePlayerReplaysToItsEnd)
{
    const fs::path folder = testsupport::makeTempFolder();
    const Recorded recorded = recordScript("ctrl-break-leaves", folder);
    const Replayed replayed = replay(recorded.journal);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("screen=play"), std::string::npos) << replayed.out;
    // The second word of the closing line is the exit status, the same field that the "other
    // status" case below changes to 1. Six characters are compared, so whatever follows it may
    // vary.
    EXPECT_EQ(lastLine(readText(recorded.journal)).substr(0, 6), "end 0 ");
}

TEST(Replay, AJournalThatDoesNotFitSaysWhereAndWhyWithStatus3)
{
    const fs::path folder = testsupport::makeTempFolder();
    const Recorded recorded = recordScript("keyboard-hit-miss-crash", folder);
    const std::string journal = readText(recorded.journal);
    // Edits a copy, and only at the first match. The searched text must be there: otherwise find
    // returns npos and replace throws, so a changed journal format cannot pass as an edited one. A
    // newline at the front of the searched text ties the match to the start of a line.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = journal;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The first digit of the answer 10 made a 2: the shot misses.
    const std::string edited = replaced("\nwait 1 0\n", "\nwait 2 0\n");

    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // The numbers between colons are journal lines, so these cases also fix where the program and
    // date lines stand. The binary text needs its length of 16 spelled out, because its zero bytes
    // would otherwise end it after eight characters. The bad date pushes the original one onto a
    // line of its own beginning with x, which leaves the date itself as the first thing to
    // complain about.
    const std::vector<Case> cases = {
        {"edited", edited, "went another way"},
        {"another version", replaced("program 1.0.0", "program 0.9.1"), ":2: recorded by version 0.9.1"},
        {"empty", "", "the journal is empty"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ":1: a byte that no journal line holds"},
        {"lines after the end", journal + "time 5\n", "a line after the end"},
        {"other status", replaced("\nend 0 ", "\nend 1 "), "the recorded one with 1"},
        {"unknown data file", replaced("\ndata IMAGES.DAT ", "\ndata OTHER.DAT "),
         "other data: OTHER.DAT is none of the game's data files"},
        {"bad date", replaced("\ndate ", "\ndate -32768-01-01\nx "), ":6: the date is not a day of the calendar"},
    };
    // Each case must be refused in the same way: the misfit status, nothing on the output, and a
    // single error line that begins with the program's name and the journal's path. All cases
    // share one file name, as writeText overwrites it.
    for (const Case& c : cases) {
        const fs::path file = folder / "misfit.vqj";
        writeText(file, c.text);
        const Replayed replayed = replay(file);
        EXPECT_EQ(replayed.status, app::exitJournalMisfit) << c.what;
        EXPECT_EQ(replayed.out, "") << c.what;
        EXPECT_TRUE(replayed.err.starts_with("velloquintarix: " + file.string())) << replayed.err;
        EXPECT_NE(replayed.err.find(c.message), std::string::npos) << c.what << ": " << replayed.err;
        EXPECT_EQ(std::count(replayed.err.begin(), replayed.err.end(), '\n'), 1) << "one line: " << replayed.err;
    }

    const Replayed missing = replay(folder / "no-such.vqj");
    EXPECT_EQ(missing.status, app::exitJournalMisfit);
    EXPECT_NE(missing.err.find("cannot open the journal"), std::string::npos);
}

TEST(Replay, OtherDataFilesDoNotFit)
{
    const fs::path folder = testsupport::makeTempFolder();
    const Recorded recorded = recordScript("title-keys", folder);
    const fs::path data = folder / "data";
    // The target folder does not exist yet, so copy creates it. Without the recursive option only
    // the files directly inside are copied.
    fs::copy(VQ_TEST_DATA_DIR, data);
    // One byte more under the same name, so only the content can give the file away.
    writeText(data / "QUELB3.SCR", readText(data / "QUELB3.SCR") + "x");
    const Replayed replayed = replay(recorded.journal, data);
    EXPECT_EQ(replayed.status, app::exitJournalMisfit);
    EXPECT_NE(replayed.err.find("other data: QUELB3.SCR is not the one"), std::string::npos) << replayed.err;
    // Puts the original back, so that the missing IMAGES.DAT is the only difference left to
    // report.
    fs::copy_file(fs::path(VQ_TEST_DATA_DIR) / "QUELB3.SCR", data / "QUELB3.SCR",
                  fs::copy_options::overwrite_existing);
    fs::remove(data / "IMAGES.DAT");
    EXPECT_NE(replay(recorded.journal, data).err.find("other data: IMAGES.DAT is not in " + data.string()), std::string::npos);
}

TEST(Replay, ACutJournalReplaysUpToItsEndAndSaysSo)
{
    const fs::path folder = testsupport::makeTempFolder();
    const Recorded recorded = recordScript("keyboard-hit-miss-crash", folder);
    std::string journal = readText(recorded.journal);
    // Keeps the first newline at or after three quarters of the text and three characters beyond
    // it, so the journal breaks off inside a line. With 1000 bytes and a newline at 760, the new
    // size is 764.
    journal.resize(journal.find('\n', journal.size() * 3 / 4) + 4);
    writeText(recorded.journal, journal);
    const Replayed replayed = replay(recorded.journal);
    // A journal cut short counts as a success: the notice on the error stream is the only sign of
    // it.
    EXPECT_EQ(replayed.status, 0);
    EXPECT_NE(replayed.out.find("screen=play wave=1 hits=1 misses=1"), std::string::npos) << replayed.out;
    EXPECT_NE(replayed.err.find("the journal ends here, before the program did: it was cut short"),
              std::string::npos)
        << replayed.err;
}

// A recording killed at once leaves its header alone, or ended on the first
// call: the Machine's first clock reading is already an answer of the journal.
TEST(Replay, AJournalThatEndsAtTheFirstAnswerIsReplayedNotCrashedOn)
{
    const fs::path folder = testsupport::makeTempFolder();
    const Recorded recorded = recordScript("title-keys", folder);
    std::istringstream in(readText(recorded.journal));
    std::string header;
    for (std::string line; std::getline(in, line);) {
        // For a line without a space, find returns npos and substr yields the whole line, so a
        // lone word is still recognised.
        const std::string word = line.substr(0, line.find(' '));
        if (word != "velloquintarix" && word != "program" && word != "date" && word != "start" && word != "data" &&
            word != "seed" && word != "check" && word != "player" && word != "session" &&
            word != "utc")
            break;
        header += line + '\n';
    }

    writeText(recorded.journal, header);
    const Replayed cut = replay(recorded.journal);
    EXPECT_EQ(cut.status, 0) << cut.err;
    EXPECT_NE(cut.err.find("it was cut short"), std::string::npos) << cut.err;

    writeText(recorded.journal, header + "time 0 closed 0\n");
    const Replayed closed = replay(recorded.journal);
    EXPECT_NE(closed.out.find("screen=startup"), std::string::npos) << closed.out << closed.err;
}

}  // namespace

namespace {

// The page keeps its journal in memory: a limit stops it at the last whole
// batch of lines that fits, and what was kept still replays.
TEST(Replay, AJournalStoppedAtItsLimitKeepsWholeLinesAndReplays)
{
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path journal = folder / "limited.vqj";
    constexpr std::streamsize limit = 4000;
    machine::headless::HeadlessHost host;
    // Types a key each second from 1 to 59, a space on odd seconds and a 7 on even ones. This has
    // to fill more than the limit, which the check of cut() below confirms.
    for (int second = 1; second < 60; ++second)
        host.typeKey(second % 2 ? " " : "7", std::int64_t{second} * 1000000);
    host.endAt(60 * 1000000);
    std::ostringstream err;
    // The recording gets the same host, data folder and seed argument as runGame below, so the
    // journal describes the game that is really played.
    auto recording = app::SessionRecording::open(journal.string(), host, VQ_TEST_DATA_DIR, 1, {}, err,
                                                 {{}, machine::OutputFile::Mode::InPlace, limit});
    ASSERT_TRUE(recording);
    EXPECT_EQ(app::runGame(host, VQ_TEST_DATA_DIR, 1, {}, recording.get()), 0);
    EXPECT_TRUE(recording->cut());
    EXPECT_EQ(err.str(), "") << "a journal stopped at its limit is no failure";
    // Destroys the recording before its file is read back; runGame, which was lent the pointer,
    // has already returned.
    recording.reset();

    const std::string text = readText(journal);
    EXPECT_LE(static_cast<std::streamsize>(text.size()), limit);
    // Guards against a recording that gave up early: an almost empty journal would also stay under
    // the limit.
    EXPECT_GT(text.size(), 1000u);
    EXPECT_EQ(text.back(), '\n');
    const Replayed replayed = replay(journal);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.err.find("it was cut short"), std::string::npos) << replayed.err;
}

}  // namespace

namespace {

// Counts what the window is told to show at the end, and passes on the rest.
class LastFrameWatch final : public machine::ForwardingHost {
public:
    using ForwardingHost::ForwardingHost;
    void showLastFrame() override { ++shown; }
    int shown = 0;
};

// A frame kept for the next refresh is never lost where a game or a replay ends.
TEST(Replay, TheWindowShowsItsLastFrameWhereAReplayOrAGameEnds)
{
    const fs::path folder = testsupport::makeTempFolder();
    const Recorded recorded = recordScript("title-keys", folder);
    std::string journal = readText(recorded.journal);
    // Here the cut falls just after a newline, so the shortened journal consists of whole lines,
    // unlike the one broken inside a line above.
    const std::string cut = journal.substr(0, journal.find('\n', journal.size() / 2) + 1);
    for (const std::string& text : {journal, cut}) {
        machine::headless::HeadlessHost headless;
        LastFrameWatch window(headless);
        machine::journal::JournalReader reader(text);
        app::JournalReplay replaying(reader, VQ_TEST_DATA_DIR, &window);
        replaying.run();
        // Exactly one call: none would lose the frame still held back, and a second would mean
        // that two places end the run.
        EXPECT_EQ(window.shown, 1) << (text == cut ? "cut short" : "to its end");
    }
    machine::headless::HeadlessHost headless;
    // Closes the headless window after one second of its time, so the game ends without any key.
    headless.endAt(1000000);
    LastFrameWatch window(headless);
    EXPECT_EQ(app::runGame(window, VQ_TEST_DATA_DIR, 1), 0);
    EXPECT_EQ(window.shown, 1) << "the window closed";
}

}  // namespace

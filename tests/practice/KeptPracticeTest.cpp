/*
 * Checks where practice sessions are kept on disk and what survives when keeping them goes wrong.
 * A player's name becomes a folder name under a root, a session file named after its start time is
 * created there and written piece by piece, and a listing finds the files again by player and
 * date. Tests that kill the process or lower its file-size limit do so in a forked child, so the
 * test runner itself is untouched. Results come back from the child through its exit status or
 * through files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "practice/store/KeptPractice.h"
#include "practice/store/PlayerFolder.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file)
{
    // A file that cannot be opened reads as an empty text, so a missing session shows up as a
    // failed comparison and not as an exception.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A moment of 2026-03-04 in local time, as the file names show it.
std::time_t localMoment(int hour, int minute, int second)
{
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 2 is March.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies; a fixed 0 or 1 could
    // shift the hour that the file name shows.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(PlayerFolder, NamesBecomeFoldersThatStayInTheirPlace)
{
    struct Case {
        const char* folder;
        // A std::string and not a char pointer, because a name may hold a zero byte, which would
        // end a C string early.
        std::string player;
    };
    // What cannot stay is written byte by byte as '%' and two hex digits: '/' is 0x2F, so "a/b"
    // gives "a%2Fb", and U+202E is three bytes in UTF-8, so it gives "%E2%80%AE". A lone "%" can
    // stand for the empty name because a '%' in a name is itself written "%25". Spaces and '-' are
    // escaped only at the places shown: a leading '-' and spaces at either end.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"Ann Marie-Lou_2", "Ann Marie-Lou_2"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},                 // a printable non-ASCII letter stays
        {"%2E%2E", ".."},                             // no climbing out
        {"%2E%2E%2F%2E%2E%2Fetc", "../../etc"},
        {"a%2Fb", "a/b"},
        {"%2Ehidden", ".hidden"},
        {"tab%09new%0Aline", "tab\tnew\nline"},       // control characters
        {"%C2%85", "\xc2\x85"},                       // a C1 control in UTF-8
        {"%FF%C3", "\xff\xc3"},                       // bytes that are no UTF-8
        {"%E0%80%AF", "\xe0\x80\xaf"},                // an overlong '/'
        {"100%25", "100%"},                           // '%' itself, so no two names share a folder
        {"%", ""},
        {"nul%00", std::string("nul\0", 4)},
        // What would show as nothing, turn the name around or hide its ends.
        {"%E2%80%AEnnA", "\u202EnnA"},                // a right-to-left override
        {"A%E2%80%8Bnn", "A\u200Bnn"},                // a zero-width space
        {"Ann%E2%80%8D", "Ann\u200D"},                // a zero-width joiner
        {"%EF%BB%BFAnn", "\uFEFFAnn"},                // a byte order mark
        {"Ann%C2%A0", "Ann\u00A0"},                   // a space that is not ' '
        {"Ann%C2%ADe", "Ann\u00ADe"},                 // a soft hyphen
        {"%2Drf", "-rf"},                             // no option to a command
        {"%20Ann%20", " Ann "},
        {"%20%20", "  "},
        {"Ann Marie-Lou", "Ann Marie-Lou"},           // within the name they stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::playerFolderName(c.player), c.folder) << "for '" << c.player << "'";
}

TEST(PlayerFolder, AVeryLongNameIsCutAndKeepsItsOwnFolder)
{
    const std::string a(400, 'a');
    const std::string b = a + "b";
    // This name has only 252 bytes, but each zero byte takes three characters once escaped, so the
    // folder name would grow to at least 450. The cut therefore has to go by the escaped length,
    // not by the length of the name.
    const std::string accented = std::string(150, 'x') + std::string(100, '\0') + "\xc3\xab";
    for (const std::string& name : {a, b, accented}) {
        const std::string folder = app::playerFolderName(name);
        EXPECT_LE(folder.size(), 255u);
        EXPECT_EQ(folder.find('/'), std::string::npos);
    }
    // Both names begin with the same 400 letters, so a plain cut would put two players into one
    // folder.
    EXPECT_NE(app::playerFolderName(a), app::playerFolderName(b));
}

TEST(KeptPractice, TheFolderFollowsXdgDataHomeElseTheHome)
{
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before the first setenv, which may invalidate what getenv returned.
    // The old pointers serve afterwards only to tell a variable that was set from one that was
    // not.
    const std::string keepData = savedData ? savedData : "", keepHome = savedHome ? savedHome : "";
    ::setenv("HOME", "/home/ann", 1);
    ::setenv("XDG_DATA_HOME", "/data/ann", 1);
    EXPECT_EQ(app::keptPracticeFolder(), fs::path("/data/ann/velloquintarix"));
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(app::keptPracticeFolder(), fs::path("/home/ann/.local/share/velloquintarix"))
        << "a relative XDG_DATA_HOME is ignored, as the XDG rules say";
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(app::keptPracticeFolder(), fs::path("/home/ann/.local/share/velloquintarix"));
    ::unsetenv("HOME");
    // With neither variable set there is no place to keep anything, and the answer is no folder,
    // not a relative path.
    EXPECT_EQ(app::keptPracticeFolder(), std::nullopt);
    // A variable that was unset before is unset again, not left as an empty string, so later tests
    // see the environment as it was.
    savedData ? ::setenv("XDG_DATA_HOME", keepData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", keepHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST(KeptPractice, GamesStartedInTheSameSecondKeepASessionEachAndEarlierOnesStayWhole)
{
    const fs::path root = testsupport::makeTempFolder() / "velloquintarix";
    std::ostringstream err;
    const std::time_t start = localMoment(9, 30, 5);
    auto first = app::KeptSessionFile::create(root, "Ann", start, err);
    ASSERT_TRUE(first);
    first->write("first\n");
    // The first session is closed before the second is created, while the second and third are
    // open together: neither a finished file nor one in use may be taken over.
    first.reset();
    auto second = app::KeptSessionFile::create(root, "Ann", start, err);
    auto third = app::KeptSessionFile::create(root, "Ann", start, err);
    ASSERT_TRUE(second && third);
    second->write("second\n");
    third->write("third\n");
    second.reset();
    third.reset();
    EXPECT_EQ(err.str(), "");

    // The first file of a second has no number; the next ones count from 2.
    EXPECT_EQ(contents(root / "Ann" / "2026-03-04-093005.vqp"), "first\n");
    EXPECT_EQ(contents(root / "Ann" / "2026-03-04-093005-2.vqp"), "second\n");
    EXPECT_EQ(contents(root / "Ann" / "2026-03-04-093005-3.vqp"), "third\n");
    // owner_all is mode 0700, so the comparison fails if group or others have even one permission
    // bit.
    EXPECT_EQ(fs::status(root / "Ann").permissions() & fs::perms::all, fs::perms::owner_all)
        << "a child's practice is for the login alone";
}

TEST(KeptPractice, KeptSessionsAreListedByPlayerAndFromADate)
{
    const fs::path root = testsupport::makeTempFolder();
    // The files are made out of date order, and one is no session file, so the listing has to sort
    // and to pick by itself.
    for (const char* file : {"Ann/2026-03-04-090000.vqp", "Ann/2026-02-01-090000.vqp", "Bo%2Fb/2026-03-05-100000.vqp",
                             "Ann/notes.txt"}) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "x";
    }
    using Paths = std::vector<fs::path>;
    EXPECT_EQ(app::keptSessionFiles(root, std::nullopt, std::nullopt),
              (Paths{root / "Ann/2026-02-01-090000.vqp", root / "Ann/2026-03-04-090000.vqp",
                     root / "Bo%2Fb/2026-03-05-100000.vqp"}));
    EXPECT_EQ(app::keptSessionFiles(root, "Bo/b", std::nullopt), (Paths{root / "Bo%2Fb/2026-03-05-100000.vqp"}));
    // The date is inclusive: the session of 4 March stays and the one of 1 February goes.
    EXPECT_EQ(app::keptSessionFiles(root, std::nullopt, "2026-03-04"),
              (Paths{root / "Ann/2026-03-04-090000.vqp", root / "Bo%2Fb/2026-03-05-100000.vqp"}));
    EXPECT_EQ(app::keptSessionFiles(root, "Nobody", std::nullopt), Paths{});
    // A root that does not exist yet, as before the first game, gives an empty list and no
    // exception.
    EXPECT_EQ(app::keptSessionFiles(root / "missing", std::nullopt, std::nullopt), Paths{});
}

// A program killed before its session's first line leaves an empty file:
// no session, and nothing for the report to stumble on.
TEST(KeptPractice, AnEmptySessionFileIsNoSession)
{
    const fs::path root = testsupport::makeTempFolder();
    fs::create_directories(root / "Ann");
    std::ofstream(root / "Ann/2026-03-04-090000.vqp") << "x";
    // Opening the stream already creates the file; nothing is put in it, so it stays at zero
    // bytes.
    std::ofstream(root / "Ann/2026-03-04-100000.vqp").flush();
    EXPECT_EQ(app::keptSessionFiles(root, std::nullopt, std::nullopt),
              std::vector<fs::path>{root / "Ann/2026-03-04-090000.vqp"});
}

// Names that became folders the first way (" Ann" as it was) are still
// found when the player is asked for, beside the folder the name has now.
TEST(KeptPractice, SessionsKeptUnderTheFirstNamingAreStillListed)
{
    const fs::path root = testsupport::makeTempFolder();
    for (const char* file : {" Ann/2026-03-01-090000.vqp", "%20Ann/2026-03-04-090000.vqp", "Ann/2026-03-02-090000.vqp"}) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "x";
    }
    // Asking for " Ann" joins two folders, the old " Ann" and today's "%20Ann". Asking for "Ann"
    // must find neither of them, since that is another player.
    EXPECT_EQ(app::keptSessionFiles(root, " Ann", std::nullopt),
              (std::vector<fs::path>{root / " Ann/2026-03-01-090000.vqp", root / "%20Ann/2026-03-04-090000.vqp"}));
    EXPECT_EQ(app::keptSessionFiles(root, "Ann", std::nullopt),
              std::vector<fs::path>{root / "Ann/2026-03-02-090000.vqp"});
}


// Runs the body in a child process and returns how it ended, as waitpid says.
template <typename Body>
int inChild(Body body)
{
    const pid_t child = ::fork();
    // The child must end in here: if it returned, it would go on running the remaining tests as a
    // second test runner. _exit also skips the exit handlers and the stdio buffers copied from the
    // parent, which would otherwise be run and flushed twice.
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(KeptPractice, AKilledGameKeepsAllThatWasWritten)
{
    const fs::path root = testsupport::makeTempFolder();
    // SIGKILL cannot be caught, so no destructor runs and no buffer is flushed in the child. A
    // line survives only if write had already handed it to the system when it returned.
    const int status = inChild([&] {
        std::ostringstream err;
        auto session = app::KeptSessionFile::create(root, "Ann", localMoment(9, 0, 0), err);
        for (int i = 0; i < 100; ++i) {
            session->write("line " + std::to_string(i) + "\n");
        }
        ::kill(::getpid(), SIGKILL);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string expected;
    for (int i = 0; i < 100; ++i)
        expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(contents(root / "Ann" / "2026-03-04-090000.vqp"), expected);
}

TEST(KeptPractice, AWriteRefusedIsSaidOnceAndTheRestGoesUnkept)
{
    const fs::path root = testsupport::makeTempFolder();
    // The child's error text lives in its own memory, so it goes to the parent through this file.
    const fs::path said = root / "said.txt";
    const int status = inChild([&] {
        // A file-size limit refuses what goes past it, as a full disk would.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered, since a process may raise that again without privileges.
        // SIGXFSZ is ignored because by default it would end the child; ignored, the write fails
        // with "File too large" instead.
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream err;
        {
            auto session = app::KeptSessionFile::create(root, "Ann", localMoment(9, 0, 0), err);
            // Each line has 28 bytes: two make 56, and the third goes past 64. Many more writes
            // follow it, yet the message may come only once.
            for (int i = 0; i < 20; ++i) {
                session->write("a line of some twenty bytes\n");
            }
        }
        // The limit is lifted before the message is saved, because the message is itself longer
        // than 64 bytes.
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::ofstream(said) << err.str();
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string message = contents(said);
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_NE(message.find("2026-03-04-090000.vqp: cannot keep the practice session (File too large); "
                           "the game goes on without keeping it"),
              std::string::npos)
        << message;
    EXPECT_LE(fs::file_size(root / "Ann" / "2026-03-04-090000.vqp"), 64u);
}

TEST(KeptPractice, AFolderThatCannotBeMadeIsSaid)
{
    const fs::path root = testsupport::makeTempFolder();
    // A plain file stands where a parent folder is needed. This fails even for root, which missing
    // permissions would not.
    std::ofstream(root / "file") << "x";
    std::ostringstream err;
    EXPECT_EQ(app::KeptSessionFile::create(root / "file" / "velloquintarix", "Ann", localMoment(9, 0, 0), err),
              nullptr);
    EXPECT_NE(err.str().find("cannot keep the practice session (Not a directory)"), std::string::npos) << err.str();
}

// A write refused from the very first line (a full disk) leaves no empty
// session, and the session's failure reaches whoever was told to hear it.
TEST(KeptPractice, ASessionRefusedFromItsStartLeavesNothingAndIsTold)
{
    const fs::path root = testsupport::makeTempFolder();
    const int status = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // With a limit of 0 an empty file can still be created, but its first byte is refused.
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream err;
        // The count leaves the child as its exit code: 0 when told exactly once, otherwise 10 plus
        // the count, so 10 means never told and 12 means told twice.
        int told = 0;
        {
            // The inner block ends the session before _exit, which runs no destructors.
            auto session = app::KeptSessionFile::create(root, "Ann", localMoment(9, 0, 0), err);
            session->tellFailureTo([&told] { ++told; });
            for (int i = 0; i < 5; ++i)
                session->write("a line\n");
        }
        ::_exit(told == 1 ? 0 : 10 + told);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "told once";
    // The player's folder remains; only the session file must be gone.
    EXPECT_TRUE(fs::is_empty(root / "Ann"));
}

}  // namespace

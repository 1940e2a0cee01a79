/*
 * Checks on real temporary folders how output files are created, replaced and refused, with the
 * reason for a failure returned as text. In the default mode the bytes reach the target's name
 * only at commit, so a failed or dropped write leaves the old file and no stray one; in-place mode
 * shows the file from the start. Files the run reads are refused as targets, and devices are
 * written directly. The last test covers standard output, where a failed write changes the exit
 * status.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "machine/OutputFile.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes untranslated. A file that cannot be opened gives an empty string, so a missing
// file and an empty one look alike here.
std::string contentOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// when this returns.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename());
    // Directory iteration has no fixed order, and the callers compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
}

bool writeWithSizeLimit(const fs::path& file, const std::string& bytes, std::uint64_t limitBytes, std::string& why)
{
    return testsupport::underFileSizeLimit(limitBytes, [&] { return machine::writeWholeFile(file, {}, bytes, why); });
}

TEST(OutputFile, AFailedWriteLeavesTheFileThatWasThereAndNothingElse)
{
    const fs::path folder = testsupport::makeTempFolder();
    const fs::path target = folder / "out.png";
    writeText(target, "the old picture");
    const std::string bytes(100000, 'x');
    std::string why;

    // The limits make the write fail at its first byte, partway through, and at 99999, one byte
    // short of the end, where nearly everything has already been accepted.
    for (std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{4096}, std::uint64_t{bytes.size() - 1}}) {
        EXPECT_FALSE(writeWithSizeLimit(target, bytes, limit, why)) << limit;
        EXPECT_EQ(why, "File too large") << limit;
        EXPECT_EQ(contentOf(target), "the old picture") << limit;
        EXPECT_EQ(filesIn(folder), std::vector<fs::path>{"out.png"}) << "a temporary file stays behind at " << limit;
    }
    // The first input does not exist; that must neither count as a match nor stop the check before
    // it gets to the second.
    const std::vector<fs::path> inputs = {folder / "elsewhere", target};
    EXPECT_FALSE(machine::writeWholeFile(target, inputs, bytes, why));
    EXPECT_EQ(why, "this run reads that file");
    EXPECT_FALSE(machine::writeWholeFile(folder, {}, bytes, why));
    EXPECT_EQ(why, "it is a folder");
    EXPECT_FALSE(machine::writeWholeFile(folder / "no" / "such.png", {}, bytes, why));
    EXPECT_EQ(why, "No such file or directory");
    EXPECT_EQ(contentOf(target), "the old picture");
    EXPECT_EQ(filesIn(folder), std::vector<fs::path>{"out.png"});
}

TEST(OutputFile, AnInputIsKnownUnderAnyName)
{
    const fs::path folder = testsupport::makeTempFolder();
    writeText(folder / "script.txt", "wait 1\n");
    // The link's text is resolved from the folder that holds the link, so the bare name is enough.
    fs::create_symlink("script.txt", folder / "symbolic.txt");
    // A hard link has a path of its own that leads nowhere else, so only comparing the files
    // themselves, not their names, can tell that it is the input.
    fs::create_hard_link(folder / "script.txt", folder / "hard.txt");
    const std::vector<fs::path> inputs = {folder / "script.txt"};
    for (const char* name : {"script.txt", "symbolic.txt", "hard.txt", "./script.txt"}) {
        std::string why;
        EXPECT_FALSE(machine::OutputFile::create(folder / name, inputs, why)) << name;
        EXPECT_EQ(why, "this run reads that file") << name;
    }
    EXPECT_EQ(contentOf(folder / "script.txt"), "wait 1\n");
}

TEST(OutputFile, AWholeWriteReplacesTheFileBehindALinkAndKeepsItsPermissions)
{
    const fs::path folder = testsupport::makeTempFolder();
    writeText(folder / "real.vqj", "old");
    // These permissions are 0640, unlike the 0644 a new file gets under the common mask 022, so a
    // replacement that forgot to copy them would show.
    fs::permissions(folder / "real.vqj", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.vqj", folder / "link.vqj");
    std::string why;
    ASSERT_TRUE(machine::writeWholeFile(folder / "link.vqj", {}, "new", why)) << why;
    EXPECT_TRUE(fs::is_symlink(folder / "link.vqj"));
    EXPECT_EQ(contentOf(folder / "real.vqj"), "new");
    EXPECT_EQ(fs::status(folder / "real.vqj").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link is still a link and the new bytes went to the file it points to, with no temporary
    // file beside them.
    EXPECT_EQ(filesIn(folder), (std::vector<fs::path>{"link.vqj", "real.vqj"}));

    // A new file gets the permissions any new file gets.
    const mode_t mask = ::umask(022);
    // With mask 022 a new file's 0666 becomes 0644. A temporary file created for its owner alone
    // and then renamed would keep narrower permissions and fail here.
    ASSERT_TRUE(machine::writeWholeFile(folder / "new.png", {}, "png", why)) << why;
    ::umask(mask);
    EXPECT_EQ(fs::status(folder / "new.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(OutputFile, TheFileIsNamedOnlyOnceCommittedUnlessWrittenInPlace)
{
    const fs::path folder = testsupport::makeTempFolder();
    std::string why;
    for (auto mode : {machine::OutputFile::Mode::Replace, machine::OutputFile::Mode::InPlace}) {
        const fs::path target = folder / (mode == machine::OutputFile::Mode::InPlace ? "grows.vqj" : "whole.vqj");
        auto file = machine::OutputFile::create(target, {}, why, mode);
        ASSERT_TRUE(file) << why;
        file->stream() << "velloquintarix journal 1\n";
        ASSERT_TRUE(file->flushed());
        // The bytes have been flushed but not committed, so at this point just the in-place file
        // can be found under its name.
        EXPECT_EQ(fs::exists(target), mode == machine::OutputFile::Mode::InPlace);
        ASSERT_TRUE(file->commit(why)) << why;
        EXPECT_EQ(contentOf(target), "velloquintarix journal 1\n");
    }
    EXPECT_EQ(filesIn(folder), (std::vector<fs::path>{"grows.vqj", "whole.vqj"}));
    // Dropped before it was committed: nothing is left of it.
    EXPECT_TRUE(machine::OutputFile::create(folder / "dropped.vqj", {}, why));
    // The file object created above was a temporary and is destroyed by now, which is what removes
    // its uncommitted bytes.
    EXPECT_EQ(filesIn(folder), (std::vector<fs::path>{"grows.vqj", "whole.vqj"}));
}

TEST(OutputFile, ADeviceIsWrittenAsItIs)
{
    std::string why;
    // Renaming a finished file over a device would put an ordinary file in its place, so the
    // device has to be opened and written itself.
    EXPECT_TRUE(machine::writeWholeFile("/dev/null", {}, "bytes", why)) << why;
    EXPECT_TRUE(fs::exists("/dev/null"));
    // A full device takes the bytes into the buffer and fails when they leave it.
    EXPECT_FALSE(machine::writeWholeFile("/dev/full", {}, "bytes", why));
    EXPECT_EQ(why, "No space left on device");
    EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST(OutputFile, OutputThatCannotBeWrittenTurnsSuccessIntoStatusOne)
{
    const struct {
        bool writable;
        int status, expected;
        const char* err;
    } cases[] = {
        {true, 0, 0, ""},
        {true, 3, 3, ""},
        {false, 0, 1, "velloquintarix: cannot write to standard output\n"},
        {false, 3, 3, ""},  // a run that failed has said why already
    };
    for (const auto& c : cases) {
        std::ostringstream good;
        // A stream without a buffer is bad from the start, so whatever is written to it fails.
        std::ostream broken(nullptr);
        std::ostream& out = c.writable ? static_cast<std::ostream&>(good) : broken;
        out << "text";
        std::ostringstream err;
        // Only a success is turned into 1; status 3 stays 3 and adds no second message.
        EXPECT_EQ(machine::statusAfterOutput(out, err, c.status), c.expected) << c.writable << c.status;
        EXPECT_EQ(err.str(), c.err);
    }
}

}  // namespace

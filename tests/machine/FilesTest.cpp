/*
 * Checks how the machine finds and reads its data files: pictures loaded straight to the screen,
 * and the image file from which integers are taken one by one. Tests write small files into a
 * folder of their own, call the machine, and compare pixels, integers or the message with which
 * the program ended. An image file must be opened before integers are read, and reading without
 * one is an error. Some tests lean on Linux's /proc and are skipped where it is not there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MachineTestSupport.h"
#include "machine/PictureFile.h"

namespace {

using machinetest::DataFolder;
using machinetest::runToEnd;
using namespace std::string_literals;

// The machine is built from the host and the folder's path, so both must be declared before it;
// they are then also destroyed after it.
struct FilesTest : ::testing::Test {
    DataFolder folder;
    machine::headless::HeadlessHost host;
    machine::Machine machine{host, folder.path};

    FilesTest() { machine.enterGraphicsMode(); }

    // Runs a call that is expected to end the program and gives the message it reported. A status
    // other than 1 fails the test here, so callers compare the message alone.
    std::string messageOf(const std::function<void()>& call)
    {
        auto ending = runToEnd(call);
        EXPECT_EQ(ending.exitStatus, 1);
        return machinetest::reportedMessage(ending);
    }

    // Opens the file, takes exactly `count` integers and closes it; whatever follows them stays
    // unread.
    std::vector<int> readIntegers(const std::string& name, int count)
    {
        std::vector<int> values;
        machine.openImageFile(name);
        for (int i = 0; i < count; ++i)
            values.push_back(machine.readInteger());
        machine.closeImageFile();
        return values;
    }
};

// A picture file whose data are all `fill`.
std::string pictureFile(std::size_t length, std::size_t dataBytes, char fill = '\x55')
{
    // The header is seven bytes, the last two being the length, low byte first: 16384 is 0x4000
    // and gives 00 40. `length` and `dataBytes` are separate so that a file can promise more than
    // it holds. The default fill 0x55 is four pixels of colour 1.
    std::string file = {'\xFD', '\x00', '\xB8', '\x00', '\x00', static_cast<char>(length), static_cast<char>(length >> 8)};
    return file + std::string(dataBytes, fill);
}

TEST_F(FilesTest, NamesMatchWhateverTheirCase)
{
    folder.write("quelb1.scr", pictureFile(16384, 16384));
    folder.write("Images.Dat", "7,8");
    // Links of the same names that cannot be followed are passed over.
    for (const char* link : {"QUELB1.scr", "images.dat"})
        std::filesystem::create_symlink(folder.path / link, folder.path / link);
    // Each link above points to itself, so its name matches but it never leads to a file. The
    // search must go on to the real one.
    machine.loadPicture("QUELB1.SCR");
    EXPECT_EQ(machine.pixelAt(319, 199), 1);
    EXPECT_EQ(readIntegers("IMAGES.DAT", 2), (std::vector<int>{7, 8}));
}

TEST_F(FilesTest, AnExactNameWinsOverOtherCases)
{
    // This needs a file system that tells case apart, or the three writes would land in one file.
    // Capitals sort before small letters, so for images.DAT, which matches none exactly,
    // IMAGES.DAT comes first.
    folder.write("images.dat", "1");
    folder.write("IMAGES.DAT", "2");
    folder.write("Images.dat", "3");
    EXPECT_EQ(readIntegers("IMAGES.DAT", 1), (std::vector<int>{2}));
    EXPECT_EQ(readIntegers("images.DAT", 1), (std::vector<int>{2}));  // the first in name order
}

TEST_F(FilesTest, MissingFilesAreNotFound)
{
    std::filesystem::create_directory(folder.path / "QUELB2.SCR");  // a folder is no file
    for (const char* name : {"QUELB1.SCR", "QUELB2.SCR", "../QUELB1.SCR"})
        EXPECT_EQ(messageOf([&] { machine.loadPicture(name); }), "File not found") << name;
    EXPECT_EQ(messageOf([&] { machine.openImageFile("IMAGES.DAT"); }), "File not found");

    machine::headless::HeadlessHost otherHost;
    // A machine may be built on a folder that does not exist; the error comes only when a file is
    // asked for.
    machine::Machine noFolder{otherHost, folder.path / "missing"};
    EXPECT_EQ(messageOf([&] { noFolder.openImageFile("IMAGES.DAT"); }), "File not found");
}

TEST_F(FilesTest, LoadPictureShowsThePictureAndKeepsCursorAndColours)
{
    // Even rows come first in screen memory: 100 rows of 80 bytes are 8000 bytes. So this picture
    // fills row 198 with colour 3, while row 199, which belongs to the odd rows, stays 0.
    folder.write("QUELB1.SCR", pictureFile(8000, 8000, '\xFF'));
    machine.setColors(15, 0);
    machine.setTextPosition(7, 9);
    // Counted before the load, so that the load itself must bring the picture to the display.
    int presents = host.presentCount();
    machine.loadPicture("QUELB1.SCR");
    EXPECT_EQ(machine.pixelAt(0, 198), 3);
    EXPECT_EQ(machine.pixelAt(0, 199), 0);
    EXPECT_EQ(machine.textCursor(), (machine::TextCursor{7, 9}));
    EXPECT_EQ(machine.colors(), (machine::Colors{15, 0}));
    EXPECT_GT(host.presentCount(), presents);
}

TEST_F(FilesTest, BrokenPicturesStopTheProgram)
{
    struct Case {
        std::string message;
        std::string file;
    };
    // In turn: an empty file, a whole file with only its first byte wrong, one that is a single
    // data byte short, and three of the seven header bytes. The s suffix keeps the zero byte in
    // the last one.
    const Case cases[] = {
        {"Bad file mode", ""},
        {"Bad file mode", "\xFE" + pictureFile(16384, 16384).substr(1)},
        {"Input past end", pictureFile(16384, 16383)},
        {"Input past end", "\xFD\x00\xB8"s},  // the header ends early
    };
    for (const Case& c : cases) {
        folder.write("QUELB3.SCR", c.file);
        EXPECT_EQ(messageOf([&] { machine.loadPicture("QUELB3.SCR"); }), c.message) << c.file.size();
    }
    // What a short picture brought stays on the screen.
    EXPECT_EQ(machine.pixelAt(0, 0), 1);
}

TEST_F(FilesTest, LineBreaksAndCommasGiveTheSameIntegers)
{
    std::vector<int> words;
    std::string lines, commas;
    for (int i = 0; i < 2924; ++i) {
        // Spreads the values over the whole 16-bit range, starting at the lowest: i = 0 gives
        // -32768 and i = 1 gives -24849. The largest product, 2923 * 7919, is about 23 million and
        // fits an int.
        int word = (i * 7919) % 65536 - 32768;
        words.push_back(word);
        lines += std::to_string(word) + "\r\n";
        commas += (i ? "," : "") + std::to_string(word);
    }
    // What follows the last integer differs between the files, an end-of-file character in one and
    // text in the other. Neither may disturb the integers before it.
    folder.write("LINES.DAT", lines + "\x1A");
    folder.write("COMMAS.DAT", commas + " after the last word: &&& 1E99 not read");
    EXPECT_EQ(readIntegers("LINES.DAT", 2924), words);
    EXPECT_EQ(readIntegers("COMMAS.DAT", 2924), words);
}

TEST_F(FilesTest, ReadIntegerStopsOnTheEndOfTheFileAndOnOverflow)
{
    // The line break after the 3 must not pass for one more, empty integer: the fourth read has to
    // fail.
    folder.write("SHORT.DAT", "1,2,3\r\n");
    machine.openImageFile("SHORT.DAT");
    for (int expected : {1, 2, 3})
        EXPECT_EQ(machine.readInteger(), expected);
    EXPECT_EQ(messageOf([&] { machine.readInteger(); }), "Input past end");

    // 40000 is above 32767, the largest 16-bit integer. The 1 before it still reads well, so the
    // error belongs to the value and not to the file.
    folder.write("BIG.DAT", "1,40000");
    machine.openImageFile("BIG.DAT");
    EXPECT_EQ(machine.readInteger(), 1);
    EXPECT_EQ(messageOf([&] { machine.readInteger(); }), "Overflow");
}

TEST_F(FilesTest, ReadIntegerWithoutAnOpenFileIsRefused)
{
    EXPECT_EQ(messageOf([&] { machine.readInteger(); }), "Bad file mode");
    folder.write("IMAGES.DAT", "5");
    machine.openImageFile("IMAGES.DAT");
    machine.closeImageFile();
    EXPECT_EQ(messageOf([&] { machine.readInteger(); }), "Bad file mode");
}

TEST(DataFileErrors, AMissingFileIsNamedWithItsFolderAndTheAdvice)
{
    DataFolder folder;
    machine::headless::HeadlessHost host;
    // The added "." must not show up in the message, which names the folder by its plain path.
    machine::Machine machine{host, folder.path / ".", "ADVICE"};
    machine.enterGraphicsMode();
    auto ending = runToEnd([&] { machine.loadPicture("QUELB1.SCR"); });
    EXPECT_EQ(machinetest::reportedMessage(ending), "File not found");
    EXPECT_EQ(machinetest::detailOf(ending),
              "velloquintarix: QUELB1.SCR is not in " + folder.path.string() + "; ADVICE\n");
    // The window's host is told too, for the player who sees no terminal.
    EXPECT_EQ(host.endExplanation(), "QUELB1.SCR is not in " + folder.path.string() + "; ADVICE");
}

TEST_F(FilesTest, AReadErrorIsTheGamesDeviceIoError)
{
    // Reading /proc/self/mem from its start fails as a failing disk does.
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem to fail with";
    for (const char* name : {"QUELB1.SCR", "IMAGES.DAT"})
        std::filesystem::create_symlink("/proc/self/mem", folder.path / name);
    // Both calls belong in one function for the image file, because it has to be opened before
    // anything is read from it.
    const std::function<void()> reads[] = {
        [&] { machine.loadPicture("QUELB1.SCR"); },
        [&] {
            machine.openImageFile("IMAGES.DAT");
            machine.readInteger();
        },
    };
    for (const char* name : {"QUELB1.SCR", "IMAGES.DAT"}) {
        // The comparison gives 0 for the picture and 1 for the image file, the places of their
        // calls in `reads`.
        auto ending = runToEnd(reads[name[0] == 'I']);
        EXPECT_EQ(ending.exitStatus, 1);
        EXPECT_EQ(machinetest::reportedMessage(ending), "Device I/O error");
        EXPECT_TRUE(machinetest::detailOf(ending).starts_with("velloquintarix: " + (folder.path / name).string() +
                                                              " cannot be read: "))
            << machinetest::detailOf(ending);
    }
}

// Bytes this process has read from files so far, as Linux counts them.
std::optional<std::int64_t> bytesReadSoFar()
{
    // The file is made of pairs such as "rchar: 1234", read here as a word and a number until the
    // wanted name turns up. If the file cannot be opened the loop does not run and the result is
    // empty.
    std::ifstream in("/proc/self/io");
    for (std::string key; in >> key;) {
        std::int64_t value = 0;
        in >> value;
        if (key == "rchar:")
            return value;
    }
    return std::nullopt;
}

TEST_F(FilesTest, TheImageFileIsReadOnlyAsFarAsItsIntegersAreTaken)
{
    if (!bytesReadSoFar())
        GTEST_SKIP() << "the system does not count the bytes read";
    // The tail is 8 MiB and the limit below 1 MiB. That leaves room for buffered reading and for
    // the counter's own reads of /proc, but not for taking in the whole file.
    constexpr std::size_t tailBytes = 8 << 20;
    folder.write("IMAGES.DAT", "1,2,3," + std::string(tailBytes, '7'));
    const std::int64_t before = *bytesReadSoFar();
    EXPECT_EQ(readIntegers("IMAGES.DAT", 3), (std::vector<int>{1, 2, 3}));
    EXPECT_LT(*bytesReadSoFar() - before, static_cast<std::int64_t>(tailBytes / 8));
}

}  // namespace

/*
 * Checks the text form of a journal in both directions. Key texts go to tokens and back, a header
 * is written and read again, and whole journals are fed to a JournalReader, whose peek and consume
 * are alternated until peek gives null. Unreadable input surfaces as a thrown JournalMisfit, which
 * misfitOf turns into a value so that its line number and message can be compared. Line numbers
 * count from the magic line as 1, header included, and the expected numbers below rest on that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "machine/journal/JournalFormat.h"
#include "machine/journal/JournalReader.h"
#include "support/TestSupport.h"

namespace {

using namespace machine::journal;

TEST(JournalFormat, KeyTextsBecomeTokensWithoutSpacesAndComeBack)
{
    // Both directions are checked from one row: keyText must give the token, and the token must
    // give keyText back.
    struct Case {
        std::string token;
        std::string keyText;
    };
    // Spaces and backslashes have to be escaped because a space separates tokens and a backslash
    // opens an escape. The plain text br is close to the word break but stays an ordinary key
    // text.
    const std::vector<Case> cases = {
        {"a", "a"},
        {"\\x20", " "},
        {"\\x5c", "\\"},
        {"\\x00H", std::string("\0H", 2)},  // cursor up
        {"\\x0d", "\r"},
        {"\\x03", "\x03"},
        {"br", "br"},
        {"\\x7f\\xff", "\x7f\xff"},
    };
    for (const Case& c : cases) {
        std::string token;
        appendKeyToken(token, c.keyText);
        EXPECT_EQ(token, c.token);
        EXPECT_EQ(keyOfToken(c.token), c.keyText) << c.token;
    }
    // The word break is no key text because a pump line uses it for Ctrl-Break. The others are an
    // empty token, a single hex digit, an unknown escape letter, a digit that is not hex and a
    // backslash with nothing after it.
    for (const char* bad : {"", "break", "\\x4", "\\y41", "\\xg1", "a\\"})
        EXPECT_EQ(keyOfToken(bad), std::nullopt) << bad;
}

TEST(JournalFormat, HeaderReadsBackAsWritten)
{
    JournalHeader header;
    header.program = "1.2.3";
    header.player = "Zo\xc3\xab van Dam";
    header.session = "20261221-0123456789abcdef";
    header.utcStart = "2026-12-21 08:30:00.125";
    header.date = "2026-12-21";
    header.timeOfDayAtStartMicros = 34567891234;
    // One file has a hash and the other has none, so both forms of a data line make the round
    // trip.
    header.dataFiles = {{"QUELB1.SCR", 0x0123456789abcdefull}, {"IMAGES.DAT", std::nullopt}};
    header.seed = 65535;
    header.traced = true;
    // A journal line follows the header, which shows that the reader stops the header at the right
    // place and does not swallow what comes next.
    JournalReader reader(headerText(header) + "time 5\n");
    EXPECT_EQ(reader.header(), header);
    const JournalLine* line = reader.peek();
    ASSERT_NE(line, nullptr);
    // The written header takes twelve lines, so the first line after it is number 13.
    EXPECT_EQ(line->number, 13);
    EXPECT_EQ(line->value, 5);
}

TEST(JournalFormat, LinesAreReadWithTheirAnswers)
{
    const std::string text = std::string(magicLine) +
                             "\nprogram 1\nstart 0\n"
                             "time -3\nrefresh 16667\nstick 500\nbutton down\npump a \\x00H break\nwait\n"
                             "screen 00000000000000ff\nwait closed 0\nend 1 000000000000000a\n";
    // A journal that went through Windows reads the same.
    std::string windowsText;
    // Each line feed becomes carriage return and line feed; the expected list is the same for both
    // forms.
    for (char c : text)
        windowsText += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Lines that carry no number of their own are described with value 0. Hashes are read as hex
    // and printed in decimal, so 00000000000000ff appears as 255 and 000000000000000a as 10.
    const std::vector<std::string> expected = {
        "time -3", "refresh 16667", "stick 500",  "button 1", std::string("pump 0 [a] [") + std::string("\0H", 2) + "] ^",
        "wait 0",  "screen 0 #255", "wait 0 closed0", "end 0 #10 status1",
    };
    for (const std::string& form : {text, windowsText}) {
        JournalReader reader(form);
        std::vector<std::string> seen;
        // peek shows the current line without moving on, so the description must be finished
        // before consume goes to the next one.
        for (const JournalLine* line; (line = reader.peek()) != nullptr; reader.consume()) {
            std::string described = line->isEnd ? "end" : std::string(questionWord(line->question));
            described += ' ' + std::to_string(line->value);
            for (const JournalInput& in : line->inputs)
                described += in.ctrlBreak ? " ^" : " [" + in.keyText + "]";
            if (line->hash)
                described += " #" + std::to_string(*line->hash);
            if (line->closedStatus)
                described += " closed" + std::to_string(*line->closedStatus);
            if (line->isEnd)
                described += " status" + std::to_string(line->exitStatus);
            seen.push_back(described);
        }
        EXPECT_EQ(seen, expected);
        // Both forms end in a line break, so nothing was cut off.
        EXPECT_FALSE(reader.endsInsideLine());
    }
}

// Reads the whole journal; the misfit it ends in, or nullopt when it reads
// without complaint.
template <typename... Source>
std::optional<JournalMisfit> misfitOf(Source&&... source)
{
    // The reader is built inside the try so that a misfit raised while constructing it is returned
    // just like one raised while reading lines.
    try {
        JournalReader reader(std::forward<Source>(source)...);
        while (reader.peek())
            reader.consume();
        return std::nullopt;
    } catch (const JournalMisfit& misfit) {
        return misfit;
    }
}

// What cannot be read says where and why, quoting no more of a line than
// tells which it is; nothing else happens.
TEST(JournalFormat, UnreadableTextSaysWhereAndWhy)
{
    const std::string head = std::string(magicLine) + "\nprogram 1\nstart 0\n";
    const std::string longWord(3000, 'b');
    // The quote keeps the first 40 characters of the line: seven for the word colour and its
    // space, then 33 of the 3000 letters.
    const std::string quote = "\"colour " + std::string(33, 'b') + "...\"";
    struct Case {
        std::string text;
        int line;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"", 0, "empty"},
        {"velloquintarix journal 1", 0, "no whole line"},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), 1, "binary"},
        {"velloquintarix journal 3\n", 1, "a later form"},
        {"velloquintarix journal two\n", 1, "another format"},
        {head + "check crc32\n", 4, "frame check this program does not know"},
        {head + "player Ann Lee\n", 4, "one token"},
        {head + "session a b\n", 4, "one word"},
        {head + "utc 2026-12-21\n", 4, "start in UTC"},
        {"velloquintarix journal 1\nprogram 1\nstart 0\ncheck words64\n", 4, "no journal header"},
        {"velloquintarix journal 1\nprogram 1\nstart 0\nplayer Ann\n", 4, "no journal header"},
        {"a shopping list\n", 1, "not a journal of this game"},
        {std::string(magicLine) + "\nprogram 1\n", 2, "time of day at start"},
        {std::string(magicLine) + "\nstart 0\n", 2, "the program"},
        {std::string(magicLine) + "\nstart soon\n", 2, "microseconds"},
        {head + "data IMAGES.DAT 12\n", 4, "sixteen hex digits"},
        {head + "seed 70000\n", 4, "0 to 65535"},
        {head + "colour blue\n", 4, "no journal header"},
        {head + "time 5\ncolour blue\n", 5, "not a journal line"},
        {head + "time soon\n", 4, "time takes"},
        {head + "refresh -1\n", 4, "refresh takes"},
        {head + "time 9223372036854775807\n", 4, "time takes"},
        {head + "stick 4294967296\n", 4, "stick takes"},
        {std::string(magicLine) + "\nprogram 1\nstart 86400000000\n", 3, "in a day"},
        {head + "button sideways\n", 4, "down or up"},
        {head + "pump \\xZZ\n", 4, "key texts"},
        {head + "screen 12\n", 4, "sixteen hex"},
        {head + "wait closed\n", 4, "exit status"},
        {head + "tone 5\n", 4, "more on the line"},
        {head + "end 0\n", 4, "end STATUS SCREENHASH"},
        {head + std::string(5000, 'x') + "\n", 4, "too long"},
        {head + "time 5\rtime 6\n", 4, "binary"},
        {head + "date 2026-02-30\n", 4, "day of the calendar"},
        {head + "date -32768-01-01\n", 4, "day of the calendar"},
        {head + "date 2026-1-1\n", 4, "day of the calendar"},
        {head + "date +026-01-01\n", 4, "day of the calendar"},
        {head + "data IMAGES.DAT missing\ndata QUELB1.SCR missing\ndata IMAGES.DAT missing\n", 6, "named twice"},
        {head + "colour " + longWord + "\n", 4, quote},
        {head + "time 5\ncolour " + longWord + "\n", 5, quote},
    };
    for (const Case& c : cases) {
        const auto misfit = misfitOf(c.text);
        ASSERT_TRUE(misfit) << "read without complaint: " << c.text;
        EXPECT_EQ(misfit->line(), c.line) << c.text;
        EXPECT_NE(std::string(misfit->what()).find(c.why), std::string::npos) << misfit->what();
        // The bound holds for the lines of thousands of characters too, so a message never carries
        // a whole long line.
        EXPECT_LT(std::string(misfit->what()).size(), 120u) << misfit->what();
    }
}

TEST(JournalFormat, AFileIsReadAsAStreamUpToItsLimit)
{
    const std::filesystem::path folder = testsupport::makeTempFolder();
    const std::string head = std::string(magicLine) + "\nprogram 1\nstart 0\n";
    std::string lines = head;
    while (lines.size() < 10000)
        lines += "time 1\n";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is opened for reading.
    std::ofstream(folder / "long.vqj") << lines;
    auto file = machine::FileByteSource::open(folder / "long.vqj");
    ASSERT_TRUE(file);
    const auto tooLong = misfitOf(*file, std::uint64_t{4096});
    ASSERT_TRUE(tooLong) << "read past its limit";
    EXPECT_EQ(tooLong->line(), 4 + (4096 - head.size()) / 7) << "the line where the limit was reached";
    EXPECT_NE(std::string(tooLong->what()).find("past 4096 bytes"), std::string::npos) << tooLong->what();
    // Endless zeros stop at the first of them.
    auto zeros = machine::FileByteSource::open("/dev/zero");
    // The device never ends, so this test finishes only because the reader judges the bytes as
    // they come and does not wait for a line break.
    ASSERT_TRUE(zeros);
    const auto binary = misfitOf(*zeros);
    ASSERT_TRUE(binary) << "zeros are no journal";
    EXPECT_EQ(binary->line(), 1);
    EXPECT_NE(std::string(binary->what()).find("binary"), std::string::npos) << binary->what();
}

TEST(JournalFormat, TextCutInsideALineEndsBeforeIt)
{
    // The last line has no line break and might be the start of a longer number, so it must not be
    // handed out as time 1.
    JournalReader reader(std::string(magicLine) + "\nprogram 1\nstart 0\ntime 5\ntime 1");
    ASSERT_NE(reader.peek(), nullptr);
    reader.consume();
    EXPECT_EQ(reader.peek(), nullptr);
    // peek gives null here just as at a complete end; only endsInsideLine tells the two apart. The
    // cut line would have been number 5.
    EXPECT_EQ(reader.nextLineNumber(), 5);
    EXPECT_TRUE(reader.endsInsideLine());
}

}  // namespace

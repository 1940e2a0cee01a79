#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/journal/JournalFormat.h"
#include "machine/journal/JournalReader.h"

namespace {

using namespace machine::journal;

TEST(JournalFormat, KeyTextsBecomeTokensWithoutSpacesAndComeBack)
{
    struct Case {
        std::string token;
        std::string keyText;
    };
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
    for (const char* bad : {"", "break", "\\x4", "\\y41", "\\xg1", "a\\"})
        EXPECT_EQ(keyOfToken(bad), std::nullopt) << bad;
}

TEST(JournalFormat, HeaderReadsBackAsWritten)
{
    JournalHeader header;
    header.program = "1.2.3";
    header.date = "2026-12-21";
    header.timeOfDayAtStartMicros = 34567891234;
    header.dataFiles = {{"QUELB1.SCR", 0x0123456789abcdefull}, {"IMAGES.DAT", std::nullopt}};
    header.seed = 65535;
    header.traced = true;
    JournalReader reader(headerText(header) + "time 5\n");
    EXPECT_EQ(reader.header(), header);
    const JournalLine* line = reader.peek();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->number, 9);
    EXPECT_EQ(line->value, 5);
}

TEST(JournalFormat, LinesAreReadWithTheirAnswers)
{
    const std::string text = std::string(magicLine) +
                             "\nprogram 1\nstart 0\n"
                             "time -3\nrefresh 16667\nstick 500\nbutton down\npump a \\x00H break\nwait\n"
                             "screen 00000000000000ff\nwait closed 0\nend 1 000000000000000a\n";
    JournalReader reader(text);
    std::vector<std::string> seen;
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
    const std::vector<std::string> expected = {
        "time -3", "refresh 16667", "stick 500",  "button 1", std::string("pump 0 [a] [") + std::string("\0H", 2) + "] ^",
        "wait 0",  "screen 0 #255", "wait 0 closed0", "end 0 #10 status1",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(reader.endsInsideLine());
}

// What cannot be read says where and why; nothing else happens.
TEST(JournalFormat, UnreadableTextSaysWhereAndWhy)
{
    const std::string head = std::string(magicLine) + "\nprogram 1\nstart 0\n";
    struct Case {
        std::string text;
        int line;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"", 0, "empty"},
        {"velloquintarix journal 1", 0, "no whole line"},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10), 1, "binary"},
        {"velloquintarix journal 2\n", 1, "another format"},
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
    };
    for (const Case& c : cases) {
        try {
            JournalReader reader(c.text);
            while (reader.peek())
                reader.consume();
            ADD_FAILURE() << "read without complaint: " << c.text;
        } catch (const JournalMisfit& misfit) {
            EXPECT_EQ(misfit.line(), c.line) << c.text;
            EXPECT_NE(std::string(misfit.what()).find(c.why), std::string::npos) << misfit.what();
        }
    }
}

TEST(JournalFormat, TextCutInsideALineEndsBeforeIt)
{
    JournalReader reader(std::string(magicLine) + "\nprogram 1\nstart 0\ntime 5\ntime 1");
    ASSERT_NE(reader.peek(), nullptr);
    reader.consume();
    EXPECT_EQ(reader.peek(), nullptr);
    EXPECT_EQ(reader.nextLineNumber(), 5);
    EXPECT_TRUE(reader.endsInsideLine());
}

}  // namespace

/*
 * Checks how text typed by a player is made fit for each place it goes: a terminal or XML, columns
 * of a table, a CSV cell, a file name. Tables of input and expected output drive most tests, since
 * each rule is about particular bytes. The last test writes real files in a temporary folder,
 * where the names already given out decide the next one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "practice/names/SafeText.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(SafeText, NamesAreShownWithWhatATerminalOrXmlWouldActOnEscaped)
{
    struct Case {
        std::string typed, shown;
    };
    const Case cases[] = {
        {"Zoë Ann", "Zoë Ann"},
        {"李小龙", "李小龙"},
        {"Ann\x1b]0;pwned\x07", "Ann\\x1b]0;pwned\\x07"},  // a terminal's title
        {"Jo\x1b[2J", "Jo\\x1b[2J"},                       // clearing the screen
        {"tab\there\nnext", "tab\\x09here\\x0anext"},
        {"del\x7f", "del\\x7f"},
        {"c1\xc2\x9b", "c1\\u009b"},                        // the C1 control sequence introducer
        {"bad\xff\xfe", "bad\\xff\\xfe"},
        {"cut\xc3", "cut\\xc3"},
        {"overlong\xc0\xaf", "overlong\\xc0\\xaf"},
        {"surrogate\xed\xa0\x80", "surrogate\\xed\\xa0\\x80"},
        {"\xe2\x80\xae" "gnp.exe", "\\u202egnp.exe"},      // a bidirectional override
        {"line\xe2\x80\xa8sep", "line\\u2028sep"},
        {"\xef\xbb\xbfsign", "\\ufeffsign"},
        {"=1+2", "=1+2"},  // nothing for a terminal: the CSV guards its own cells
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, app::shownText(c.typed)) << c.typed;
}

TEST(SafeText, WidthCountsColumnsNotBytes)
{
    struct Case {
        std::string text;
        std::size_t width;
    };
    // The three Chinese characters take 9 bytes but 6 columns, two each; the combining mark takes
    // none.
    const Case cases[] = {
        {"Ann", 3},
        {"Zoë", 3},
        {"Zoe\xcc\x88", 3},  // e and a combining diaeresis
        {"李小龙", 6},
        {"Ｚｏｅ", 6},       // full-width letters
        {"\xf0\x9f\x98\x80 hi", 5},  // an emoji
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.width, app::displayWidth(c.text)) << c.text;
    // The bar makes trailing spaces count. "Zoë" is 4 bytes but 3 columns, so it gets two spaces;
    // true puts the spaces in front, and text wider than the column is not cut.
    EXPECT_EQ("Zoë  |", app::padded("Zoë", 5) + "|");
    EXPECT_EQ("   李|", app::padded("李", 5, true) + "|");
    EXPECT_EQ("Annabel|", app::padded("Annabel", 3) + "|");
}

TEST(SafeText, CsvCellsAreNeverFormulasAndNumbersStayNumbers)
{
    struct Case {
        std::string cell, written;
    };
    // The apostrophe guards a cell by its first character unless the whole cell is a number: -3
    // stays, -1+2 and a lone - do not. It goes inside the quotes where a cell needs both.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+0 and +1", "'+0 and +1"},
        {"-1+2", "'-1+2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"-3", "-3"},
        {"-2.5", "-2.5"},
        {"12", "12"},
        {"-", "'-"},
        {"a,b", "\"a,b\""},
        {"3 + 4; 5 + 2", "3 + 4; 5 + 2"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.written, app::csvCell(c.cell)) << c.cell;
    EXPECT_EQ("3 + 4; 5 + 2", app::joinedList({"3 + 4", "5 + 2"}));
    EXPECT_EQ("", app::joinedList({}));
}

TEST(SafeText, FileNamePartsKeepUtf8AndNeverMeet)
{
    struct Case {
        std::string name, part;
    };
    // The percent sign is itself escaped, so an escape cannot be mistaken for typed text, and the
    // lone % of an empty name matches no other name's part.
    const Case cases[] = {
        {"Zoë", "Zoë"},
        {"Zoé", "Zoé"},
        {"Ann Lee", "Ann Lee"},
        {"../up", "%2E%2E%2Fup"},
        {"50%", "50%25"},
        {"a\x01", "a%01"},
        {"bad\xff", "bad%FF"},
        {"c1\xc2\x9b", "c1%C2%9B"},
        {"=x", "%3Dx"},
        {"", "%"},
    };
    std::set<std::string> parts;
    for (const Case& c : cases) {
        EXPECT_EQ(c.part, app::fileNamePart(c.name)) << c.name;
        parts.insert(app::fileNamePart(c.name));
    }
    EXPECT_EQ(std::size(cases), parts.size());
    const std::string longName(300, 'x');
    EXPECT_LE(app::fileNamePart(longName).size(), 255u);
    // Cutting at a length would make these two names equal, as they differ only in the last
    // character.
    EXPECT_NE(app::fileNamePart(longName), app::fileNamePart(longName + "y"));
}

TEST(SafeText, FreshFilesOfOneRunNeverReplaceEachOther)
{
    const fs::path folder = testsupport::makeTempFolder();
    std::vector<fs::path> written;
    // Nothing here adds to the list, so freshFile itself must note each name it gives out.
    const auto write = [&](const fs::path& wanted) {
        const fs::path file = app::freshFile(wanted, written);
        std::ofstream(file) << "x";
        return file.filename().string();
    };
    EXPECT_EQ("chart-Ann.png", write(folder / "chart-Ann.png"));
    EXPECT_EQ("chart-Bo.png", write(folder / "chart-Bo.png"));
    EXPECT_EQ("chart-Ann-2.png", write(folder / "chart-Ann.png"));
    EXPECT_EQ("chart-Ann-3.png", write(folder / "chart-Ann.png"));
    // A file there before the run is the run's to replace.
    std::ofstream(folder / "chart-Cy.png") << "old";
    written.clear();
    EXPECT_EQ("chart-Cy.png", write(folder / "chart-Cy.png"));
}

}  // namespace

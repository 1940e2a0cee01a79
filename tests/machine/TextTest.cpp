/*
 * Checks text output on the grid of 25 rows and 40 columns, counted from 1, where a cell is 8 by 8
 * pixels. Each test sets the cursor, prints, and then checks both the cells on the screen and
 * where the cursor ended, since the next print starts there. The rules build on one another:
 * numbers obey the fit rule for text, and wrapping scrolls as a new line does.
 */
#include <gtest/gtest.h>

#include <string>

#include "MachineTestSupport.h"

namespace {

using machine::NewLine;
using machine::TextCursor;
using machinetest::MachineFixture;
using machinetest::runToEnd;
using machinetest::showsText;

using TextTest = MachineFixture;

// Row 3, column 5 covers x 32 to 39 and y 16 to 23. The fill in colour 1 shows whether the
// characters, the blank included, set the rest of their cells to 0.
TEST_F(TextTest, ACharacterReplacesItsWholeCellInColourThreeOnZero)
{
    machine.fillBox(0, 0, 319, 199, 1);
    machine.setTextPosition(3, 5);
    machine.printText("A ", NewLine::No);
    EXPECT_TRUE(showsText(machine.screen(), 3, 5, "A "));
    EXPECT_EQ(machine.pixelAt(31, 16), 1);  // the cells beside stay as they were
    EXPECT_EQ(machine.pixelAt(48, 23), 1);
    EXPECT_EQ(machine.pixelAt(32, 15), 1);
    EXPECT_EQ(machine.textCursor(), (TextCursor{3, 7}));
}

TEST_F(TextTest, TheFitRuleMovesATextThatDoesNotFitToTheNextRow)
{
    struct Case {
        TextCursor firstCell;
        TextCursor after;
        int column;
        std::size_t length;
    };
    // From column c there are 41 - c columns left: 16 from column 25, but 21 from column 20, just
    // enough. A text that ends in column 40 leaves the cursor at the start of the next row. From
    // column 1, 45 characters fill row 5 and put five in row 6.
    const Case cases[] = {
        {{6, 1}, {6, 22}, 25, 21},   // 16 columns left: to the next row
        {{5, 20}, {6, 1}, 20, 21},   // fits exactly, ends in column 40
        {{5, 40}, {6, 1}, 40, 1},
        {{6, 1}, {6, 3}, 40, 2},
        {{5, 1}, {6, 6}, 1, 45},     // in column 1 it is written as it comes and wraps
        {{5, 2}, {5, 2}, 2, 0},
    };
    for (const Case& c : cases) {
        machine.clearScreen();
        machine.setTextPosition(5, c.column);
        std::string text(c.length, 'X');
        machine.printText(text, NewLine::No);
        EXPECT_EQ(machine.textCursor(), c.after) << "column " << c.column << " length " << c.length;
        if (c.length > 0) {
            EXPECT_TRUE(showsText(machine.screen(), c.firstCell.row, c.firstCell.column, "X"));
        }
        // A text that moved must go as a whole, with nothing left in the cell where the cursor
        // stood.
        if (c.firstCell != (TextCursor{5, c.column})) {
            EXPECT_TRUE(showsText(machine.screen(), 5, c.column, " ")) << "column " << c.column;
        }
    }
}

TEST_F(TextTest, TheNewLineFlagEndsTheTextWithANewLine)
{
    machine.setTextPosition(2, 3);
    machine.printText("HITS", NewLine::Yes);
    EXPECT_TRUE(showsText(machine.screen(), 2, 3, "HITS"));
    EXPECT_EQ(machine.textCursor(), (TextCursor{3, 1}));
    machine.printText("", NewLine::Yes);
    EXPECT_EQ(machine.textCursor(), (TextCursor{4, 1}));
}

// A number that is not negative gets a blank in place of the minus. Column 33 leaves eight columns
// and the longest case takes seven, so the fit rule does not interfere.
TEST_F(TextTest, PrintNumberWritesSignDigitsAndABlank)
{
    struct Case {
        std::string shown;
        int value;
    };
    const Case cases[] = {
        {"-5 ", -5}, {" 0 ", 0}, {" 7 ", 7}, {" 32767 ", 32767}, {"-32768 ", -32768}, {" 100 ", 100},
    };
    for (const Case& c : cases) {
        machine.clearScreen();
        machine.setTextPosition(4, 33);
        machine.printNumber(c.value);
        EXPECT_TRUE(showsText(machine.screen(), 4, 33, c.shown)) << c.value;
        EXPECT_EQ(machine.textCursor(), (TextCursor{4, 33 + static_cast<int>(c.shown.size())})) << c.value;
    }
}

// The sign and the closing blank count towards the length, and the whole number moves.
TEST_F(TextTest, PrintNumberFollowsTheFitRule)
{
    machine.setTextPosition(7, 37);
    machine.printNumber(-1234);  // six characters, four columns left
    EXPECT_TRUE(showsText(machine.screen(), 8, 1, "-1234 "));
    EXPECT_EQ(machine.textCursor(), (TextCursor{8, 7}));
}

TEST_F(TextTest, TabToColumnWritesBlanksUpToTheColumn)
{
    struct Case {
        TextCursor after;
        int fromColumn;
        int target;
    };
    // Targets below 1 count as 1, and those above 40 wrap: 45 becomes 5. A target left of the
    // cursor is reached on the next row, as from 12 to 5.
    const Case cases[] = {
        {{9, 10}, 1, 10}, {{9, 10}, 10, 10}, {{10, 5}, 12, 5}, {{9, 1}, 1, 0},
        {{9, 1}, 1, -7}, {{9, 1}, 1, 41}, {{9, 5}, 1, 45}, {{9, 40}, 3, 40},
    };
    for (const Case& c : cases) {
        machine.fillBox(0, 0, 319, 199, 2);
        machine.setTextPosition(9, c.fromColumn);
        machine.tabToColumn(c.target);
        EXPECT_EQ(machine.textCursor(), c.after) << "from " << c.fromColumn << " to " << c.target;
        // After a move to the next row the blanks checked start in its column 1. With no distance
        // to cover the string is empty.
        int firstBlank = c.after.row == 9 ? c.fromColumn : 1;
        std::string blanks(static_cast<std::size_t>(c.after.column - firstBlank), ' ');
        EXPECT_TRUE(showsText(machine.screen(), c.after.row, firstBlank, blanks));
        EXPECT_EQ(machine.pixelAt(8 * (c.after.column - 1), 8 * (c.after.row - 1)), 2) << "cursor cell untouched";
    }
}

// Row r starts with the letter 'A' + r - 1, so after one scroll it shows 'A' + r: row 23 gets the
// X of row 24. Starting from row 25 also ends in row 24, and the Y stays where it was.
TEST_F(TextTest, ANewLineOnTheLastTwoRowsScrollsRowsOneToTwentyFourOnly)
{
    for (int startRow : {24, 25}) {
        machine.clearScreen();
        for (int row = 1; row <= 25; ++row) {
            machine.setTextPosition(row, 1);
            machine.printText(std::string(1, static_cast<char>('A' + row - 1)), NewLine::No);
        }
        machine.setTextPosition(startRow, 10);
        machine.printText("", NewLine::Yes);
        EXPECT_EQ(machine.textCursor(), (TextCursor{24, 1})) << startRow;
        for (int row = 1; row <= 23; ++row)
            EXPECT_TRUE(showsText(machine.screen(), row, 1, std::string(1, static_cast<char>('A' + row))));
        EXPECT_TRUE(showsText(machine.screen(), 24, 1, std::string(40, ' '))) << "row 24 cleared";
        EXPECT_TRUE(showsText(machine.screen(), 25, 1, "Y")) << "row 25 kept";
    }
}

TEST_F(TextTest, ANewLineAboveRowTwentyFourDoesNotScroll)
{
    machine.printText("TOP", NewLine::No);
    machine.setTextPosition(23, 40);
    machine.printText("Z", NewLine::No);  // wraps after column 40
    EXPECT_EQ(machine.textCursor(), (TextCursor{24, 1}));
    EXPECT_TRUE(showsText(machine.screen(), 1, 1, "TOP"));
    // QR just fits into columns 39 and 40, so it is the wrap after R that scrolls. Z moves from
    // row 23 to 22, while QR stays because row 25 takes no part.
    machine.setTextPosition(25, 39);
    machine.printText("QR", NewLine::No);  // wrapping from row 25 scrolls
    EXPECT_EQ(machine.textCursor(), (TextCursor{24, 1}));
    EXPECT_TRUE(showsText(machine.screen(), 22, 40, "Z"));
    EXPECT_TRUE(showsText(machine.screen(), 25, 39, "QR"));
}

TEST_F(TextTest, SetTextPositionRefusesCellsOffTheGrid)
{
    struct Case {
        bool accepted;
        int row, column;
    };
    // The first and the last cell are accepted; each refused case is one step outside a single
    // edge.
    const Case cases[] = {
        {true, 1, 1}, {true, 25, 40}, {false, 0, 1}, {false, 26, 1}, {false, 1, 0}, {false, 1, 41},
    };
    for (const Case& c : cases) {
        auto ending = runToEnd([&] { machine.setTextPosition(c.row, c.column); });
        EXPECT_EQ(ending.ended, !c.accepted) << c.row << "," << c.column;
        if (c.accepted) {
            EXPECT_EQ(machine.textCursor(), (TextCursor{c.row, c.column}));
        } else {
            EXPECT_EQ(machinetest::reportedMessage(ending), "Illegal function call");
        }
    }
}

}  // namespace

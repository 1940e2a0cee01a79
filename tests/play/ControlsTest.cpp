/*
 * Checks what a single key does during play, by comparing the game records and the pixels on the
 * screen after it. Each test starts with the first wave on the field; most then send keys through
 * press, which types one and has the keyboard handler act on it. Joystick mode has a handler of
 * its own and is checked separately. Expected costs are read from tickCounter, which counts
 * towards the next descent, so a key that adds to it brings the ships down sooner.
 */
#include <gtest/gtest.h>

#include "display/NumberDisplay.h"
#include "play/Controls.h"
#include "play/Launcher.h"
#include "play/PlayFixture.h"
#include "play/PlayGeometry.h"

namespace playtest {
namespace {

using play::PassResult;

class Controls : public PlayTest {
protected:
    void SetUp() override { startFirstWave(); }

    // Handles one key per call, so a test sees the records and the screen as they stand between
    // two keys.
    PassResult press(std::string key)
    {
        type(std::move(key));
        return play::handleKeyboardKey(machine, records);
    }
    // The answer's two cells under the launcher in the column.
    bool showsAnswer(int column, int answer) const
    {
        // The number is laid out in two characters. A space maps to the blank glyph, the letter O
        // to the digit 0, and other characters to their digit, so '7' picks digits[7].
        std::string text = display::formatNumber(static_cast<std::int16_t>(answer), 2);
        auto glyphOf = [&](char c) -> const display::Glyph& {
            return c == ' ' ? records.tables.glyphs.blank : records.tables.glyphs.digits[c == 'O' ? 0 : c - '0'];
        };
        return showsGlyph(glyphOf(text[0]), x(column) + 17, 131) && showsGlyph(glyphOf(text[1]), x(column) + 25, 131);
    }
    // Two pixels stand for the whole launcher: one in its bottom row and one on its left edge,
    // which lies one pixel left of the column's x.
    bool launcherStandsIn(int column) const
    {
        return colourAt(x(column) + 3, 140) == launcherColour && colourAt(x(column) - 1, 114) == launcherColour;
    }
};

TEST_F(Controls, MoveKeysStepTheLauncherWithinTheColumnsAndCostThePenalty)
{
    struct Case {
        int after;
        int from;
        std::string key;
    };
    // Besides the steps from column 3, one row pushes left from column 1 and one right from column
    // 5. The launcher stays there, yet the tick penalty and freshAnswer apply as for a real move.
    const Case cases[] = {
        {2, 3, "a"}, {2, 3, "J"}, {2, 3, "<"}, {2, 3, ","}, {2, 3, cursorLeft}, {1, 1, "A"},
        {4, 3, "d"}, {4, 3, "L"}, {4, 3, ">"}, {4, 3, "."}, {4, 3, cursorRight}, {5, 5, "l"},
    };
    for (const Case& c : cases) {
        placeLauncher(c.from);
        records.game.tickCounter = 3;
        // Cleared before each key, so that the -1 found afterwards can only come from this move.
        records.game.freshAnswer = 0;
        EXPECT_EQ(PassResult::Next, press(c.key));
        EXPECT_EQ(c.after, records.game.launcherColumn) << c.key;
        EXPECT_EQ(c.after, records.game.drawnLauncherColumn) << c.key;
        EXPECT_EQ(3 + 9, records.game.tickCounter) << c.key;
        EXPECT_EQ(-1, records.game.freshAnswer) << c.key;
        EXPECT_TRUE(launcherStandsIn(c.after)) << c.key;
        EXPECT_TRUE(showsAnswer(c.after, records.game.answer)) << c.key;
    }
}

TEST_F(Controls, TheAnswerMovesWithTheLauncherAndTheOldBoxIsCleared)
{
    placeLauncher(2);
    records.game.answer = 17;
    // The answer is drawn in the old column first, so that there is something for the move to
    // clear.
    play::showAnswer(machine, records.tables, records.game);
    press("d");
    // The launcher's box reaches from one pixel left of the column's x to 49 right of it, the
    // answer cells included.
    EXPECT_TRUE(allColour(x(2) - 1, 114, x(2) + 49, 140, 0));
    EXPECT_TRUE(launcherStandsIn(3));
    EXPECT_TRUE(showsAnswer(3, 17));
}

TEST_F(Controls, AMoveAgainstTheEdgeRedrawsOnlyTheAnswer)
{
    placeLauncher(5);
    machine.setPixel(x(5) + 40, 120, 3);  // a mark in the launcher's body
    records.game.answer = 4;
    press("d");
    // The mark would be gone if the launcher had been drawn again.
    EXPECT_EQ(3, colourAt(x(5) + 40, 120));
    EXPECT_TRUE(showsAnswer(5, 4));
    EXPECT_EQ(-1, records.game.freshAnswer);
}

TEST_F(Controls, AnswerKeysStepTheAnswerForOneTickEach)
{
    struct Case {
        int after;
        int from;
        std::string key;
    };
    // Steps wrap within 0 to 18, the possible sums: up from 18 gives 0 and down from 0 gives 18.
    // An answer of 19 can only be typed as digits; a step up takes it to 0 and a step down to 18.
    const Case cases[] = {
        {6, 5, "K"}, {6, 5, "k"}, {6, 5, "S"}, {6, 5, "s"}, {0, 18, "k"}, {0, 19, "s"},
        {4, 5, "X"}, {4, 5, "x"}, {4, 5, "M"}, {4, 5, "m"}, {18, 0, "x"}, {18, 19, "m"},
    };
    for (const Case& c : cases) {
        records.game.answer = static_cast<std::int16_t>(c.from);
        records.game.tickCounter = 20;
        // A step must leave freshAnswer as it found it, whichever value it has, so that a digit
        // typed after a move and a step still starts a new answer.
        for (int fresh : {0, -1}) {
            records.game.answer = static_cast<std::int16_t>(c.from);
            records.game.freshAnswer = static_cast<std::int16_t>(fresh);
            press(c.key);
            EXPECT_EQ(c.after, records.game.answer) << c.key << " from " << c.from;
            EXPECT_EQ(fresh, records.game.freshAnswer) << c.key;
            EXPECT_TRUE(showsAnswer(records.game.launcherColumn, c.after)) << c.key << " from " << c.from;
        }
        // The counter is set once for both rounds, so two steps of one tick each make 22.
        EXPECT_EQ(22, records.game.tickCounter) << c.key;
    }
}

TEST_F(Controls, AfterAMoveTheFirstDigitStartsANewAnswer)
{
    struct Case {
        std::vector<int> answers;  // after each key
        std::vector<std::string> keys;
    };
    // A digit joins the one before only if the result stays within 19: 0, stepped to 1, then 6
    // gives 16, but 2 then 5 gives 5. In the second row the step takes 7 to 8 without ending the
    // fresh state, so the 6 replaces the 8.
    const Case cases[] = {
        {{0, 1, 16}, {"0", "k", "6"}},
        {{8, 6}, {"k", "6"}},
        {{1, 19}, {"1", "9"}},
        {{2, 5, 6}, {"2", "5", "s", }},
    };
    for (const Case& c : cases) {
        records.game.answer = 7;
        press("a");  // a move sets freshAnswer
        // Taken after the move, whose own penalty must not count here.
        int tickBefore = records.game.tickCounter;
        std::vector<int> answers;
        int answerKeys = 0;
        for (const std::string& key : c.keys) {
            press(key);
            answers.push_back(records.game.answer);
            answerKeys += key[0] >= '0' && key[0] <= '9' ? 0 : 1;
        }
        EXPECT_EQ(c.answers, answers) << c.keys.front();
        EXPECT_EQ(tickBefore + answerKeys, records.game.tickCounter) << "digits cost nothing";
        EXPECT_TRUE(showsAnswer(records.game.launcherColumn, c.answers.back()));
    }
}

TEST_F(Controls, KeysWithoutAnActionChangeNothing)
{
    for (const std::string& key : {cursorUp, cursorDown, std::string{'\0', ';'}, std::string("q"),
                                   std::string("\r"), std::string(1, '\x10')}) {
        // The state and the whole screen are copied before the key, so any change at all shows,
        // not only in the launcher or the answer.
        play::GameRecords before = records;
        machine::Screen screen = machine.screen();
        EXPECT_EQ(PassResult::Next, press(key));
        EXPECT_EQ(before.game, records.game) << int(key.back());
        EXPECT_EQ(screen, machine.screen()) << int(key.back());
    }
    EXPECT_EQ(PassResult::Next, play::handleKeyboardKey(machine, records));  // no key waiting
}

TEST_F(Controls, EndAndLeaveKeys)
{
    // T ends the game in either case of the letter, while Ctrl-C and Ctrl-Break leave the program;
    // the results differ so that the caller can tell them apart.
    EXPECT_EQ(PassResult::EndedWithT, press("T"));
    EXPECT_EQ(PassResult::EndedWithT, press("t"));
    EXPECT_EQ(PassResult::Leave, press(ctrlC));
    host.pressCtrlBreak(host.nowMicros());
    EXPECT_EQ(PassResult::Leave, play::handleKeyboardKey(machine, records));
}

TEST_F(Controls, InJoystickModeOnlyTAndCtrlCAct)
{
    struct Case {
        PassResult result;
        std::string key;
    };
    // Keys that move, answer or fire in keyboard mode give Next here and leave the game state
    // alone. The empty text means that no key is waiting.
    const Case cases[] = {
        {PassResult::EndedWithT, "T"}, {PassResult::EndedWithT, "t"}, {PassResult::Leave, ctrlC},
        {PassResult::Next, " "},     {PassResult::Next, "5"},     {PassResult::Next, "a"},
        {PassResult::Next, "k"},     {PassResult::Next, cursorRight}, {PassResult::Next, ""},
    };
    for (const Case& c : cases) {
        play::GameRecords before = records;
        if (!c.key.empty())
            type(c.key);
        EXPECT_EQ(c.result, play::handleJoystickModeKey(machine, records.tables)) << c.key;
        EXPECT_EQ(before.game, records.game);
    }
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

// Those who watch the passes (the practice log) are told each answer key as
// typed, and no other key.
TEST_F(Controls, AnAnswerKeyIsToldAsTyped)
{
    // Keys with the same effect are told as one letter: k and S as K, x and m as X. Zero means
    // that the key was no answer key.
    const std::vector<std::pair<std::string, char>> cases = {
        {"7", '7'}, {"0", '0'}, {"k", 'K'}, {"S", 'K'}, {"x", 'X'}, {"m", 'X'}, {"j", 0}, {"l", 0}, {"q", 0}};
    for (const auto& [key, told] : cases) {
        type(key);
        // Reset for each key, because a key that is not an answer key may leave the variable
        // untouched.
        char answerKey = 0;
        play::handleKeyboardKey(machine, records, &answerKey);
        EXPECT_EQ(answerKey, told) << key;
    }
}

}  // namespace
}  // namespace playtest

/*
 * Checks how a typed key becomes a play command in two steps. keyMapPosition looks the key's text
 * up in a map string and gives its position counted from 1, or 0 when it is absent;
 * keyboardCommand or joystickModeAction then turns that position into an action. The order of
 * characters in a map therefore decides what a key does, and moving one character shifts the
 * meaning of those after it. The maps come from makeRecords.
 */
#include <gtest/gtest.h>

#include "play/KeyMap.h"
#include "play/PlayFixture.h"

namespace playtest {
namespace {

using play::KeyAction;
using play::KeyCommand;

// Built once, at the first call, because makeRecords also draws the test images; the static copy
// keeps the returned reference valid between tests.
const std::string& keyboardMap()
{
    static const std::string map = makeRecords().tables.keyboardKeyMap;
    return map;
}

// Joins the lookup and the choice of action: "5" stands at position 37, five after the "0" at 32,
// and gives Digit with the value 5.
KeyCommand commandFor(std::string_view key)
{
    return play::keyboardCommand(play::keyMapPosition(keyboardMap(), key));
}

TEST(KeyMap, KeyboardKeysAreFoundAtTheirPositions)
{
    struct Case {
        int position;
        std::string key;
    };
    // A cursor key's text is a null character and a letter, so cursorLeft matches as a pair at 22,
    // while cursorUp finds no such pair and gives 0. The semicolon text is built from single
    // characters because a plain literal would end at its null.
    const Case cases[] = {
        {1, "K"},  {2, "k"},  {3, "S"},  {4, "s"},  {5, "X"},  {6, "x"},  {7, "M"},         {8, "m"},
        {9, "T"},  {10, "t"}, {11, "I"}, {12, "i"}, {13, "W"}, {14, "w"}, {15, " "},        {16, "J"},
        {17, "j"}, {18, "A"}, {19, "a"}, {20, "<"}, {21, ","}, {22, cursorLeft},            {24, "L"},
        {25, "l"}, {26, "D"}, {27, "d"}, {28, ">"}, {29, "."}, {30, cursorRight},           {32, "0"},
        {33, "1"}, {41, "9"}, {42, ctrlC}, {0, cursorUp},       {0, cursorDown},            {0, ""},
        {0, "q"},  {0, "\r"}, {0, std::string{'\0', ';'}},     {0, std::string(1, '\x10')},
    };
    // For the empty key, c.key[0] reads the string's closing null, so the message shows 0.
    for (const Case& c : cases)
        EXPECT_EQ(c.position, play::keyMapPosition(keyboardMap(), c.key)) << "key code " << int(c.key[0]);
}

TEST(KeyMap, KeyboardKeysSelectTheirActions)
{
    struct Case {
        KeyCommand command;
        std::string key;
    };
    const Case cases[] = {
        {{KeyAction::AnswerUp}, "K"},      {{KeyAction::AnswerUp}, "k"},      {{KeyAction::AnswerUp}, "S"},
        {{KeyAction::AnswerUp}, "s"},      {{KeyAction::AnswerDown}, "X"},    {{KeyAction::AnswerDown}, "x"},
        {{KeyAction::AnswerDown}, "M"},    {{KeyAction::AnswerDown}, "m"},    {{KeyAction::EndGame}, "T"},
        {{KeyAction::EndGame}, "t"},       {{KeyAction::Fire}, "I"},          {{KeyAction::Fire}, "i"},
        {{KeyAction::Fire}, "W"},          {{KeyAction::Fire}, "w"},          {{KeyAction::Fire}, " "},
        {{KeyAction::LauncherLeft}, "J"},  {{KeyAction::LauncherLeft}, "j"},  {{KeyAction::LauncherLeft}, "A"},
        {{KeyAction::LauncherLeft}, "a"},  {{KeyAction::LauncherLeft}, "<"},  {{KeyAction::LauncherLeft}, ","},
        {{KeyAction::LauncherLeft}, cursorLeft},                              {{KeyAction::LauncherRight}, "L"},
        {{KeyAction::LauncherRight}, "l"}, {{KeyAction::LauncherRight}, "D"}, {{KeyAction::LauncherRight}, "d"},
        {{KeyAction::LauncherRight}, ">"}, {{KeyAction::LauncherRight}, "."},
        {{KeyAction::LauncherRight}, cursorRight},                            {{KeyAction::Digit, 0}, "0"},
        {{KeyAction::Digit, 5}, "5"},      {{KeyAction::Digit, 9}, "9"},      {{KeyAction::Leave}, ctrlC},
        {{KeyAction::None}, cursorUp},     {{KeyAction::None}, cursorDown},   {{KeyAction::None}, "q"},
        {{KeyAction::None}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.command, commandFor(c.key)) << "key code " << int(c.key.empty() ? -1 : c.key[0]);
}

// The K at 23 and the M at 31 complete the cursor keys' texts; no key text
// the keyboard can give is found there first.
TEST(KeyMap, TheLoneKAndMPositionsAreUnreachable)
{
    EXPECT_EQ(KeyAction::None, play::keyboardCommand(23).action);
    EXPECT_EQ(KeyAction::None, play::keyboardCommand(31).action);
    // Tries each one-character text and each pair led by a null. A lone K stops at position 1 and
    // a lone M at 7, while the cursor pairs match from their null, at 22 and 30.
    for (int code = 0; code < 256; ++code) {
        for (const std::string& key : {std::string(1, char(code)), std::string{'\0', char(code)}}) {
            int position = play::keyMapPosition(keyboardMap(), key);
            EXPECT_NE(23, position) << "code " << code << ", length " << key.size();
            EXPECT_NE(31, position) << "code " << code << ", length " << key.size();
        }
    }
}

TEST(KeyMap, JoystickModeKnowsOnlyTAndCtrlC)
{
    const std::string map = makeRecords().tables.joystickKeyMap;
    struct Case {
        KeyAction action;
        std::string key;
    };
    // A position has meaning only together with its own map: 1 is AnswerUp for the keyboard map
    // but EndGame here, where T, t and Ctrl-C stand at 1 to 3.
    const Case cases[] = {
        {KeyAction::EndGame, "T"}, {KeyAction::EndGame, "t"}, {KeyAction::Leave, ctrlC},
        {KeyAction::None, ""},     {KeyAction::None, " "},    {KeyAction::None, "5"},
        {KeyAction::None, "a"},    {KeyAction::None, cursorLeft},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.action, play::joystickModeAction(play::keyMapPosition(map, c.key)))
            << "key code " << int(c.key.empty() ? -1 : c.key[0]);
}

}  // namespace
}  // namespace playtest

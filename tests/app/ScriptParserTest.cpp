/*
 * Pins down the script language: which text gives which action, and what is said about lines that
 * cannot be read. app::parseScript turns a whole script into a list of commands with line numbers
 * and a list of errors. The tests for good scripts go through actionsOf, which insists on no
 * errors and strips the line numbers; those for line numbers and errors look at the ParsedScript
 * itself. Key names are also tried alone through keyTextForName.
 */
#include <gtest/gtest.h>

#include "app/ScriptParser.h"

namespace {

using app::Action;
using app::Button;
using app::CtrlBreak;
using app::Dump;
using app::Key;
using app::Snapshot;
using app::Stick;
using app::Wait;

// The message calls errors.front(), which is sound because gtest evaluates the streamed part only
// when the check fails, and then there is an error to show.
std::vector<Action> actionsOf(std::string_view text)
{
    app::ParsedScript parsed = app::parseScript(text);
    EXPECT_TRUE(parsed.errors.empty()) << text << ": " << parsed.errors.front().message;
    std::vector<Action> actions;
    for (const auto& c : parsed.commands)
        actions.push_back(c.action);
    return actions;
}

std::string key(int code) { return std::string(1, static_cast<char>(code)); }
// Extended keys are two characters, a zero and then the scan code, so "up" is 0, 72. The braces
// build the string from characters; made from a C string it would stop at the zero.
std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

TEST(ScriptParser, KeyNamesGiveTheirPcKeyTexts)
{
    // Names ignore case, as "Enter" and "CTRL-P" show, but single characters keep theirs: "k" and
    // "K" are different keys. A ctrl key gives its letter's place in the alphabet, so ctrl-p is
    // 16, and the function keys count up from 58, so F5 is 58 + 5 = 63.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7", "7"},          {"k", "k"},           {"K", "K"},           {"<", "<"},
        {"#", "#"},          {"~", "~"},           {"space", " "},       {"enter", key(13)},
        {"esc", key(27)},    {"backspace", key(8)}, {"tab", key(9)},     {"up", extended(72)},
        {"down", extended(80)}, {"left", extended(75)}, {"right", extended(77)}, {"home", extended(71)},
        {"end", extended(79)}, {"pgup", extended(73)}, {"pgdn", extended(81)}, {"ins", extended(82)},
        {"del", extended(83)}, {"f1", extended(59)}, {"f10", extended(68)}, {"F5", extended(63)},
        {"ctrl-a", key(1)},  {"ctrl-c", key(3)},   {"ctrl-p", key(16)},  {"ctrl-z", key(26)},
        {"Enter", key(13)},  {"CTRL-P", key(16)},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(app::keyTextForName(name), text) << name;

    // Near misses must not be rounded to a neighbour: f01 is not f1, and ctrl- takes exactly one
    // letter. Control bytes are no key names either, although each is a single character.
    for (std::string_view unknown : {"f0", "f11", "f01", "ctrl-", "ctrl-1", "ctrl-ab", "enterx", "alt-x", "\x01", "\x7f"})
        EXPECT_EQ(app::keyTextForName(unknown), "") << unknown;
}

TEST(ScriptParser, EveryCommandWithItsArguments)
{
    // Waits are held in microseconds, so ".25" is 250000. ctrl-break becomes an action of its own
    // instead of a Key with a text, and "stick none" becomes the special count noJoystick.
    std::vector<Action> expected = {
        Wait{2000000},      Wait{500000},     Wait{250000},       Wait{0},
        Key{"7"},           Key{extended(77)}, CtrlBreak{},       Stick{36},
        Stick{Stick::noJoystick}, Button{true}, Button{false},     Snapshot{"shots/play.png"},
        Dump{},
    };
    EXPECT_EQ(actionsOf("wait 2\nwait 0.5\nwait .25\nwait 0\n"
                        "key 7\nkey right\nkey ctrl-break\n"
                        "stick 36\nstick none\nbutton down\nbutton up\n"
                        "snapshot shots/play.png\ndump\n"),
              expected);
}

TEST(ScriptParser, TypeTypesTheRestOfTheLineUpToAComment)
{
    // A # starts a comment only after a blank: the one right behind x is typed, the next is not,
    // and the blanks before the comment are dropped. One blank separates "type" from its text, so
    // in "type  x" the second blank is typed.
    std::vector<Action> expected = {Key{"1"}, Key{"5"}, Key{" "}, Key{"x"}, Key{"#"}};
    EXPECT_EQ(actionsOf("type 15 x#   # a comment\n"), expected);
    EXPECT_EQ(actionsOf("type ab\t# a comment\n"), (std::vector<Action>{Key{"a"}, Key{"b"}}));
    EXPECT_EQ(actionsOf("type  x\n"), (std::vector<Action>{Key{" "}, Key{"x"}}));
}

TEST(ScriptParser, CommentsBlankLinesAndLineEnds)
{
    // After "key" the first # is the argument and the second one the comment. Lines may end in
    // "\r\n", and the last needs no line end at all.
    std::vector<Action> expected = {Wait{1000000}, Key{"#"}, Dump{}, Key{"a"}};
    EXPECT_EQ(actionsOf("# a whole-line comment\n\n   \t\n  wait 1   # trailing\r\n"
                        "key #  # the key itself is '#'\ndump # nothing\r\ntype a"),
              expected);
}

TEST(ScriptParser, CommandsKeepTheirLineNumbers)
{
    app::ParsedScript parsed = app::parseScript("# one\nwait 1\n\ntype ab\n");
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_EQ(parsed.commands[0].line, 2);
    EXPECT_EQ(parsed.commands[1].line, 4);
    EXPECT_EQ(parsed.commands[2].line, 4);
}

TEST(ScriptParser, SecondsAreExactToTheMicrosecond)
{
    // Digits beyond the sixth are rounded, with a half going up: 0.4 of a microsecond gives 0 and
    // 0.5 gives 1. The largest wait is 10^12 microseconds, too much for 32 bits, hence the LL.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"1.000001", 1000001},  {"0.0000004", 0},     {"0.0000005", 1},
        {"2.5", 2500000},       {"3.", 3000000},      {"1000000", 1000000LL * 1000000},
        {"007", 7000000},
    };
    for (const auto& [text, micros] : cases)
        EXPECT_EQ(actionsOf("wait " + text), std::vector<Action>{Wait{micros}}) << text;
}

TEST(ScriptParser, LinesThatCannotBeReadAreReportedWithTheirNumbers)
{
    // The limit holds to the fraction, so 1000000.5 is refused, and a number too long for 64 bits
    // gets the same message instead of wrapping round. Unprintable bytes appear in messages as \x
    // codes; of a two-byte character only the first byte is named.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump", "unknown command 'jump'"},
        {"wait", "wait needs a number of seconds"},
        {"wait -1", "wait takes seconds from 0 to 1000000, not '-1'"},
        {"wait 1e3", "wait takes seconds from 0 to 1000000, not '1e3'"},
        {"wait .", "wait takes seconds from 0 to 1000000, not '.'"},
        {"wait 1000001", "wait takes seconds from 0 to 1000000, not '1000001'"},
        {"wait 1000000.5", "wait takes seconds from 0 to 1000000, not '1000000.5'"},
        {"wait 99999999999999999999", "wait takes seconds from 0 to 1000000, not '99999999999999999999'"},
        {"wait 1 2", "unexpected '2' at the end of the line"},
        {"key", "key needs a key: a character or a name such as enter, f1 or ctrl-a"},
        {"key f13", "unknown key 'f13'"},
        {"key a b", "unexpected 'b' at the end of the line"},
        {"type", "type needs a text"},
        {"type   ", "type needs a text"},
        {"type # only a comment", "type needs a text"},
        {"type caf\xC3\xA9", "type takes printable characters only, not '\\xC3'"},
        {"stick", "stick needs a count from 0 to 65535, or none"},
        {"stick 65536", "stick takes a count from 0 to 65535 or none, not '65536'"},
        {"stick left", "stick takes a count from 0 to 65535 or none, not 'left'"},
        {"button", "button needs down or up"},
        {"button pressed", "button takes down or up, not 'pressed'"},
        {"snapshot", "snapshot needs a file name"},
        {"snapshot a.png b.png", "unexpected 'b.png' at the end of the line"},
        {"dump now", "dump takes nothing, not 'now'"},
        {"\x01\x02", "unknown command '\\x01\\x02'"},
    };
    for (const auto& [line, message] : cases) {
        app::ParsedScript parsed = app::parseScript("wait 1\n" + line + "\ndump\n");
        ASSERT_EQ(parsed.errors.size(), 1u) << line;
        EXPECT_EQ(parsed.errors[0], (app::ScriptError{2, message})) << line;
    }
}

TEST(ScriptParser, AScriptMayNotRunForEver)
{
    // A thousand waits of 1000000 seconds reach the limit of 10^9 exactly and are allowed. One
    // microsecond more is refused, and the line that goes over, 1001, gets the blame.
    std::string script;
    for (int i = 0; i < 1000; ++i)
        script += "wait 1000000\n";
    EXPECT_TRUE(app::parseScript(script).errors.empty());
    app::ParsedScript parsed = app::parseScript(script + "wait 0.000001\n");
    ASSERT_EQ(parsed.errors.size(), 1u);
    EXPECT_EQ(parsed.errors[0], (app::ScriptError{1001, "the script runs longer than 1000000000 seconds"}));
}

TEST(ScriptParser, EveryBadLineIsReported)
{
    // Reading goes on after a bad line, and the good line between the two is not reported.
    app::ParsedScript parsed = app::parseScript("jump\nwait 1\nkey nothing\n");
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_EQ(parsed.errors[0].line, 1);
    EXPECT_EQ(parsed.errors[1].line, 3);
}

}  // namespace

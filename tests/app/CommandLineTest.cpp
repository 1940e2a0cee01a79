/*
 * Runs app::parseCommandLine on whole argument lists and checks the ParseResult: an empty error
 * means the line was accepted, and any text means it was refused. The later tests hold
 * app::usageText() against the code it describes, the key table against the game's key map and the
 * option list against the parser. They read the help as text, so its indentation, the gap between
 * columns and the key section's heading are part of what they rely on. A new key or a reworded
 * label in the help has to be matched in the tables here.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "play/KeyMap.h"
#include "play/Tables.h"

namespace {

// Lets a test write the arguments as a braced list. The vector holds views, so the characters must
// outlive the call, as string literals do.
app::ParseResult parse(std::vector<std::string_view> args) { return app::parseCommandLine(args); }

TEST(CommandLine, NoArgumentsIsThePlainGame)
{
    auto r = parse({});
    EXPECT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.dataFolder);
    EXPECT_EQ(r.options.volume, 30);
}

TEST(CommandLine, ValuesInBothForms)
{
    auto r = parse({"--data", "some/where", "--scale=3", "--volume", "0", "--mute", "--fullscreen"});
    // ASSERT and not EXPECT: the lines below dereference optional values, which a refused command
    // line may leave empty.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.dataFolder, "some/where");
    EXPECT_EQ(r.options.scale, 3);
    EXPECT_EQ(r.options.volume, 0);
    EXPECT_TRUE(r.options.mute);
    EXPECT_TRUE(r.options.fullscreen);

    auto h = parse({"--headless", "--seed", "65535", "--script", "-"});
    ASSERT_EQ(h.error, "");
    EXPECT_EQ(*h.options.seed, 65535);
    EXPECT_EQ(*h.options.scriptFile, "-");

    auto report = parse({"--report", "a.vqj", "b.vqj", "--csv", "--report-png=t.png"});
    ASSERT_EQ(report.error, "");
    // --report takes the names that follow it up to the next option, here two. A name after --csv
    // is no longer taken, which is why "--report --csv a.vqj" is among the refused lines below.
    EXPECT_EQ(report.options.reportFiles, (std::vector<std::string>{"a.vqj", "b.vqj"}));
    EXPECT_TRUE(report.options.csv);
    EXPECT_EQ(*report.options.reportPng, "t.png");
    auto more = parse({"--report", "a.vqj", "--fluent-within", "3.5", "--report-html", "r.html", "--csv-dir", "t",
                       "--chart-scale", "4", "--report-svg", "c.svg"});
    ASSERT_EQ(more.error, "");
    // The option is given in seconds and kept in milliseconds: 3.5 becomes 3500.
    EXPECT_EQ(more.options.fluentWithinMs, 3500);
    EXPECT_EQ(more.options.reportHtml, "r.html");
    EXPECT_EQ(more.options.csvDir, "t");
    EXPECT_EQ(more.options.chartScale, 4);
    EXPECT_EQ(more.options.reportSvg, "c.svg");
    auto replay = parse({"--replay", "a.vqj", "--window"});
    ASSERT_EQ(replay.error, "");
    EXPECT_EQ(*replay.options.replayFile, "a.vqj");
    EXPECT_TRUE(replay.options.window);
    EXPECT_EQ(parse({"--record", "s.vqj", "--fullscreen"}).error, "");

    auto kept = parse({"--keep-practice", "--player", "Ann Lee"});
    ASSERT_EQ(kept.error, "");
    EXPECT_TRUE(kept.options.keepPractice);
    EXPECT_EQ(*kept.options.player, "Ann Lee");
    auto keptReport = parse({"--report", "--player=Ann", "--since", "2026-03-04", "--csv"});
    ASSERT_EQ(keptReport.error, "");
    // With no file named, reportFiles is empty, so the report flag is what tells that a report was
    // asked for.
    EXPECT_TRUE(keptReport.options.report);
    EXPECT_EQ(keptReport.options.reportFiles, std::vector<std::string>{});
    EXPECT_EQ(*keptReport.options.since, "2026-03-04");
    EXPECT_EQ(parse({"--report"}).error, "") << "the kept sessions of every player";
}

TEST(CommandLine, BadCommandLinesAreRefusedWithAReason)
{
    // The lists cover values just outside a range (volume 101, scale 0), missing or empty values,
    // text after a number, and options without the mode they belong to or with one they exclude.
    // "+026-01-01" has the ten characters of a date, but a sign where a digit belongs, which a
    // plain number conversion would accept.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--bogus"},          {"extra"},          {"--scale", "0"},        {"--scale", "2x"},
        {"--volume", "101"},  {"--volume"},       {"--seed", "-1"},        {"--data"},
        {"--mute=yes"},       {"--headless"},     {"--script", "s.txt"},   {"--data="},
        {"--window"},         {"--csv"},          {"--replay", "a", "--report", "b"},
        {"--record", "a", "--replay", "b"},       {"--report-png", "c.png"},
        {"--player", "Ann"},  {"--player="},      {"--since", "2026-01-01"},
        {"--keep-practice", "--report"},          {"--keep-practice", "--replay", "a"},
        {"--report", "--since", "2026-1-01"},     {"--report", "--since", "2026-13-01"},
        {"--report", "--since", "+026-01-01"},
        {"--report", "--csv", "a.vqj"},           {"--report-html", "r.html"},
        {"--report-svg", "c.svg"},
        {"--report", "a", "--fluent-within", "0"}, {"--report", "a", "--fluent-within", "3s"},
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        EXPECT_NE(r.error, "") << args.front();
    }
}

// A file named twice, or a seed where a journal has its own, would be ignored
// without a word.
TEST(CommandLine, WhatWouldBeIgnoredIsRefused)
{
    // Here the exact words count. The repeats mix "--replay=a" with "--replay a" and even give the
    // same value twice, so neither the form nor an equal value excuses a repeat. --seed is refused
    // both before and after the option it clashes with.
    const struct {
        std::vector<std::string_view> args;
        std::string error;
    } cases[] = {
        {{"--replay", "a", "--replay", "b"}, "--replay is given twice"},
        {{"--replay=a", "--replay", "a"}, "--replay is given twice"},
        {{"--record", "a", "--record", "b"}, "--record is given twice"},
        {{"--report", "a", "--report-png", "c", "--report-png", "d"}, "--report-png is given twice"},
        {{"--headless", "--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--replay", "a", "--seed", "3"}, "--seed goes with a game played, not with --replay or --report"},
        {{"--seed", "3", "--report", "a", "b"}, "--seed goes with a game played, not with --replay or --report"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.args).error, c.error) << c.args.front();
    // Several journals for a report are no repetition.
    EXPECT_EQ(parse({"--report", "a", "--report", "b"}).error, "");
    // A lone dash is a value and not an option, as with --script above.
    EXPECT_EQ(parse({"--replay", "-"}).options.replayFile, "-");
}

}  // namespace

namespace {

// The help's table of keys, line by line: what it says each key does is what
// the game's key map makes it do, and every key the game acts on is there.
TEST(CommandLine, HelpListsTheKeysOfTheGameWithTheirActions)
{
    using play::KeyAction;
    // Keyed by the help's exact wording. The size of this map is compared with the actions found
    // at the end, so a label that the help no longer shows fails too.
    const std::map<std::string, KeyAction> labels = {
        {"launcher left", KeyAction::LauncherLeft}, {"launcher right", KeyAction::LauncherRight},
        {"type the answer", KeyAction::Digit},      {"answer up", KeyAction::AnswerUp},
        {"answer down", KeyAction::AnswerDown},     {"fire", KeyAction::Fire},
        {"end the game", KeyAction::EndGame},       {"leave the program", KeyAction::Leave},
    };
    // Keys the help writes as names, with the text the game receives for them. A cursor key is
    // code 0 followed by a scan code, and the string is built from a character list because a
    // plain literal would end at the 0.
    const std::map<std::string, std::vector<std::string>> namedKeys = {
        {"cursor left", {std::string{'\0', 75}}}, {"cursor right", {std::string{'\0', 77}}},
        {"space", {" "}},                          {"Ctrl-C", {"\x03"}},
        {"Ctrl-Break", {"\x03"}},                  {"0..9", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    play::GameTables tables;
    play::buildKeyMaps(tables);
    const std::string& keyMap = tables.keyboardKeyMap;

    const std::string help = app::usageText();
    const std::size_t start = help.find("Keys in a game, keyboard mode:\n");
    ASSERT_NE(start, std::string::npos);
    std::istringstream lines(help.substr(start));
    std::string line;
    // Drops the heading, so that the loop starts at the first row of keys. It ends at the first
    // line that is not indented by two spaces.
    std::getline(lines, line);
    std::set<KeyAction> listed;
    std::set<int> positionsCovered;
    while (std::getline(lines, line) && line.starts_with("  ")) {
        // Three spaces or more part the keys from the label; fewer belong to the keys. For "
        // space   fire" the gap is at 7, so the keys are the 5 characters from 2 on, "space", and
        // the label starts at 10.
        const std::size_t gap = line.find("   ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        std::string keys = line.substr(2, gap - 2);
        const std::string label = line.substr(line.find_first_not_of(' ', gap));
        ASSERT_TRUE(labels.contains(label)) << label;
        const KeyAction action = labels.at(label);
        listed.insert(action);

        std::vector<std::string> texts;
        // Named keys are taken out first, because "cursor left" split at its space would give
        // words longer than one character and fail the check below. What remains is single
        // characters and "or".
        for (const auto& [name, named] : namedKeys)
            if (auto at = keys.find(name); at != std::string::npos) {
                texts.insert(texts.end(), named.begin(), named.end());
                keys.erase(at, name.size());
            }
        std::istringstream words(keys);
        for (std::string word; words >> word;)
            if (word != "or") {
                ASSERT_EQ(word.size(), 1u) << "'" << word << "' in: " << line;
                texts.push_back(word);
                // Letters act alike in both cases.
                if (std::isupper(static_cast<unsigned char>(word[0])))
                    texts.push_back(std::string(1, static_cast<char>(std::tolower(word[0]))));
            }
        ASSERT_FALSE(texts.empty()) << line;
        for (const std::string& key : texts) {
            const int position = play::keyMapPosition(keyMap, key);
            EXPECT_EQ(play::keyboardCommand(position).action, action) << "'" << key << "' in: " << line;
            positionsCovered.insert(position);
            if (key.size() == 2)
                positionsCovered.insert(position + 1);  // code 0 and the scan code's letter
        }
    }
    // The labels stand for eight different actions, so equal sizes mean that each has at least one
    // row in the help.
    EXPECT_EQ(listed.size(), labels.size());
    // The other direction: a position of the key map that has an action must have been reached by
    // a key in the help. Positions count from 1, so the last one equals the map's size.
    for (int position = 1; position <= static_cast<int>(keyMap.size()); ++position) {
        if (play::keyboardCommand(position).action != KeyAction::None) {
            EXPECT_TRUE(positionsCovered.contains(position)) << "key map position " << position << " is not in the help";
        }
    }
}

}  // namespace

namespace {

// The help and the parser come from one table: every option the help lists
// is one the parser knows, and an unknown one is named as such.
TEST(CommandLine, EveryOptionTheHelpListsIsUnderstood)
{
    std::istringstream lines(app::usageText());
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  --") && !line.starts_with("  -h"))
            continue;
        // The name runs from column 2 to the next space: in "  --seed N" that space is at 8, which
        // leaves the 6 characters "--seed". On a line without another space the length is still
        // huge, and substr takes the rest.
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        ++listed;
        // The name goes in without a value, so an option that needs one may still be refused; what
        // counts is that it is not called unknown.
        EXPECT_EQ(app::parseCommandLine({name}).error.find("unknown option"), std::string::npos) << name;
    }
    // Without this the test would pass on a changed layout in which the loop finds no option at
    // all.
    EXPECT_GT(listed, 10);
    // Shows that the words searched for above are the ones the parser uses; if they changed, the
    // search would find nothing and pass.
    EXPECT_EQ(app::parseCommandLine({"--nonesuch"}).error, "unknown option '--nonesuch'");
}

}  // namespace

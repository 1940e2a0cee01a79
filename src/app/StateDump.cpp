/*
 * Flattens the state of a run into one line of text with no line break at its end. Two small
 * lambdas append to one shared string, so the order of the calls is the order of the keys. The
 * records and the screen are only read.
 */
#include "app/StateDump.h"

#include <string_view>

#include "machine/ScreenHash.h"

namespace app {
namespace {

std::string_view screenName(flow::ScreenId screen)
{
    switch (screen) {
    case flow::ScreenId::Startup: return "startup";
    case flow::ScreenId::Title: return "title";
    case flow::ScreenId::Options: return "options";
    case flow::ScreenId::Play: return "play";
    case flow::ScreenId::Score: return "score";
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // warn when a new screen has no case.
    return "unknown";
}

// Columns count from 1, and field is a pointer to the member to list. Values 3, 0 and 12 in the
// first three columns start the list as "3,0,12".
template <typename Field>
std::string columnList(const play::Columns& columns, Field field)
{
    std::string list;
    for (int c = 1; c <= play::columnCount; ++c) {
        if (c > 1)
            list += ',';
        list += std::to_string(columns[c].*field);
    }
    return list;
}

}  // namespace

std::string stateDump(const flow::RunRecords& records, const machine::Screen& screen, machine::Colors colors)
{
    const play::GameState& game = records.game;
    const play::GameSettings& settings = records.settings;
    const flow::ScoreRecords& scores = records.scores;
    std::string line;
    // The space goes before each pair but the first. Values are not quoted, so they must not
    // contain spaces.
    auto add = [&line](std::string_view key, std::string_view value) {
        if (!line.empty())
            line += ' ';
        line.append(key).append("=").append(value);
    };
    auto addNumber = [&add](std::string_view key, int value) { add(key, std::to_string(value)); };

    add("screen", screenName(records.screen));
    addNumber("wave", game.waveCount);
    addNumber("hits", game.hits);
    addNumber("misses", game.misses);
    addNumber("tick", game.tickCounter);
    addNumber("launcher", game.launcherColumn);
    addNumber("answer", game.answer);
    add("rows", columnList(records.columns, &play::ColumnState::row));
    add("sums", columnList(records.columns, &play::ColumnState::sum));
    addNumber("skill", settings.skillLevel);
    addNumber("range", settings.problemRange);
    addNumber("minutes", settings.runTimeMinutes);
    // The options menu stores yes as -1, so every nonzero flag is written as 1.
    addNumber("joystick", settings.joystickControl != 0 ? 1 : 0);
    addNumber("lowHits", scores.lowHits);
    addNumber("highHits", scores.highHits);
    addNumber("lowMisses", scores.lowMisses);
    addNumber("highMisses", scores.highMisses);
    add("hash", machine::screenHashText(screen, colors));
    return line;
}

}  // namespace app

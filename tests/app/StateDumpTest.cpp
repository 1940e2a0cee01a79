/*
 * Fixes the one-line text form of the game's state, which the script and replay tests read back by
 * key. The first test fills the records by hand and compares the whole line, so a change in name,
 * order or spacing fails it; the second checks the name of each screen listed.
 */
#include <gtest/gtest.h>

#include "app/StateDump.h"
#include "machine/ScreenHash.h"

namespace {

TEST(StateDump, EveryFieldInItsPlace)
{
    flow::RunRecords records;
    records.screen = flow::ScreenId::Play;
    records.game.waveCount = 2;
    records.game.hits = 12;
    records.game.misses = 3;
    records.game.tickCounter = 40;
    records.game.launcherColumn = 4;
    records.game.answer = 17;
    // These arrays count from 0 and the game's columns from 1, hence the c - 1 below.
    const int rows[] = {1, 13, 14, 2, 7};
    const int sums[] = {0, 18, 9, 4, 11};
    for (int c = 1; c <= play::columnCount; ++c) {
        records.columns[c].row = static_cast<std::int16_t>(rows[c - 1]);
        records.columns[c].sum = static_cast<std::int16_t>(sums[c - 1]);
    }
    // joystickControl is -1 when on, and the dump must show it as 1.
    records.settings = {.skillLevel = 9, .problemRange = 3, .runTimeMinutes = 5, .joystickControl = -1};
    records.scores = {.lowHits = 1000, .highHits = 0, .lowMisses = 2, .highMisses = 30};

    machine::Screen screen;
    // One coloured pixel keeps the screen from being blank. The expected hash comes from
    // screenHashText itself, so the test checks that the dump uses this screen and these colours,
    // not the hash's value.
    screen.at(5, 7) = 2;
    const machine::Colors colors{0, 1};

    EXPECT_EQ(app::stateDump(records, screen, colors),
              "screen=play wave=2 hits=12 misses=3 tick=40 launcher=4 answer=17 rows=1,13,14,2,7 sums=0,18,9,4,11 "
              "skill=9 range=3 minutes=5 joystick=1 lowHits=1000 highHits=0 lowMisses=2 highMisses=30 hash=" +
                  machine::screenHashText(screen, colors));
}

TEST(StateDump, ScreenNames)
{
    const std::vector<std::pair<flow::ScreenId, std::string>> cases = {
        {flow::ScreenId::Startup, "screen=startup "}, {flow::ScreenId::Title, "screen=title "},
        {flow::ScreenId::Options, "screen=options "}, {flow::ScreenId::Play, "screen=play "},
        {flow::ScreenId::Score, "screen=score "},
    };
    // The blank behind each name is part of the check, so a longer name with the same beginning
    // would not pass.
    for (const auto& [screen, start] : cases) {
        flow::RunRecords records;
        records.screen = screen;
        EXPECT_TRUE(app::stateDump(records, {}, {}).starts_with(start)) << start;
    }
}

}  // namespace

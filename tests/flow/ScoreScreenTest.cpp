/*
 * Checks how finished games feed the low and high records, and how the score screen shows them,
 * waits and hands over. The fixture runs start-up once; endGame then plants a result, and run
 * shows it and returns the next screen. The records carry over from one run to the next while the
 * game state is reset, so endGame is needed before each further run. Keys have to be timed after
 * the three-second delay to count.
 */
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/Screens.h"

namespace flowtest {
namespace {

using namespace std::string_view_literals;

struct Game {
    std::int16_t hits;
    std::int16_t misses;
};

// The expected records list low hits, high hits, low misses and high misses, in that order.
struct RecordsCase {
    const char* what;
    std::vector<Game> games;
    flow::ScoreRecords expected;
};

TEST(ScoreRecords, StrictComparisonsOverTheGamesOfTheRun)
{
    const RecordsCase cases[] = {
        {"first game", {{12, 3}}, {12, 12, 3, 3}},
        {"second game", {{12, 3}, {9, 0}}, {9, 12, 0, 3}},
        {"nothing scored", {{0, 0}}, {0, 0, 0, 0}},
        {"nothing scored, then a game", {{0, 0}, {7, 4}}, {0, 7, 0, 4}},
        {"the same game twice", {{5, 5}, {5, 5}}, {5, 5, 5, 5}},
        {"low and high from different games", {{3, 7}, {8, 2}, {1, 9}}, {1, 8, 2, 9}},
    };
    for (const RecordsCase& c : cases) {
        // One record set lives through the games of a case. For 3/7, 8/2 and 1/9, low hits go 3,
        // 3, 1 and high hits 3, 8, 8, while low misses go 7, 2, 2 and high misses 7, 7, 9.
        flow::ScoreRecords scores{};  // the first values of the run
        for (const Game& game : c.games) {
            play::GameState state;
            state.hits = game.hits;
            state.misses = game.misses;
            flow::updateScoreRecords(scores, state);
        }
        EXPECT_EQ(scores, c.expected) << c.what;
    }
}

// The score screen starts at virtual time 0 after start-up; its delay ends at 3 s.
constexpr std::int64_t afterDelay = 3500 * ms;

class ScoreScreen : public FlowTest {
protected:
    ScoreScreen() { startUp(); }

    // The end of a game as play leaves it.
    void endGame(Game game)
    {
        records_.game.hits = game.hits;
        records_.game.misses = game.misses;
        // Non-zero values, so that the reset to 0 can be seen after the screen has run.
        records_.game.crashFlag = -1;
        records_.game.roundRobinColumn = 3;
    }
    flow::ScreenId run() { return flow::scoreScreen(machine_, records_); }
    std::string row(int r, int column, int length) { return textAt(machine_.screen(), r, column, length); }
};

TEST_F(ScoreScreen, ShowsTheGameBesideTheRecordsOfTheRun)
{
    endGame({12, 3});
    host_.typeKey("a", afterDelay);
    run();
    endGame({9, 0});
    // The first run ends at about 3.5 s, so the second delay lasts until about 6.5 s; a key at 7 s
    // falls after it.
    host_.typeKey("a", 2 * afterDelay);
    run();
    saveScreenIfAsked(machine_, "score-screen.png");

    EXPECT_EQ(row(2, 13, 14), asShown("VELLOQUINTARIX"));
    EXPECT_EQ(row(7, 12, 17), asShown("RECORD YOUR SCORE"));
    EXPECT_EQ(row(11, 14, 21), asShown("CURRENT   LOW    HIGH"));
    EXPECT_EQ(row(14, 7, 27), asShown("HITS      9       9      12"));
    EXPECT_EQ(row(16, 7, 27), asShown("MISSES    O       O       3"));
    EXPECT_EQ(row(21, 10, 21), asShown("PRESS ANY KEY TO PLAY"));
    // Columns 1 to 6 and 34 to 40, the 13 cells on either side of the 27 checked above.
    EXPECT_EQ(row(14, 1, 6) + row(14, 34, 7), std::string(13, ' '));
    EXPECT_EQ(machine_.colors(), (machine::Colors{0, 0}));
}

TEST_F(ScoreScreen, WritesEveryZeroAsTheLetterO)
{
    struct Case {
        Game game;
        const char* hitsRow;
        const char* missesRow;
    };
    const Case cases[] = {
        {{20, 10}, "HITS     2O      2O      2O", "MISSES   1O      1O      1O"},
        {{1000, 0}, "HITS   1OOO    1OOO    1OOO", "MISSES    O       O       O"},
        {{999, 105}, "HITS    999     999     999", "MISSES  1O5     1O5     1O5"},
    };
    for (const Case& c : cases) {
        // Fresh records make low and high equal the current game, so the three columns show the
        // same number. Numbers grow to the left: 2O and 1OOO end in the same column.
        records_.scores = flow::ScoreRecords{};
        endGame(c.game);
        host_.typeKey("a", host_.nowMicros() + afterDelay);
        run();
        EXPECT_EQ(row(14, 7, 27), asShown(c.hitsRow));
        EXPECT_EQ(row(16, 7, 27), asShown(c.missesRow));
    }
}

TEST_F(ScoreScreen, NoPromptDuringTheDelay)
{
    endGame({1, 1});
    // 100 ms before the delay ends; the next test stops 100 ms after it.
    host_.endAt(2900 * ms);
    runUntilEnd([&] { run(); });
    EXPECT_EQ(row(21, 5, 26), std::string(26, ' '));
    EXPECT_EQ(machine_.screen().at(43, 164), 0) << "no marker yet";
}

TEST_F(ScoreScreen, PromptAndMarkerWhileItWaits)
{
    endGame({1, 1});
    host_.endAt(3100 * ms);
    runUntilEnd([&] { run(); });
    EXPECT_EQ(row(21, 10, 21), asShown("PRESS ANY KEY TO PLAY"));
    for (int y = 158; y <= 170; ++y)
        for (int x = 37; x <= 49; ++x) {
            bool inMarker = x >= 39 && x <= 47 && y >= 160 && y <= 168;
            EXPECT_EQ(machine_.screen().at(x, y), inMarker ? 3 : 0) << x << "," << y;
        }
}

TEST_F(ScoreScreen, KeysTypedBeforeOrDuringTheDelayAreDropped)
{
    endGame({4, 2});
    typeKeys({"x", "\x10", "y"}, 0, 1400 * ms);  // at 0, 1.4 s and 2.8 s
    host_.typeKey("\x10", 4000 * ms);
    EXPECT_EQ(run(), flow::ScreenId::Options);
    // Ctrl-P was also typed at 1.4 s. Had it been kept, the result would still be Options, so only
    // the time shows that the later key was the one taken.
    EXPECT_GE(host_.nowMicros(), 4000 * ms);
}

// Ctrl-P opens the options menu; every other key, Ctrl-C included, starts the next game.
struct KeyCase {
    std::string_view key;
    flow::ScreenId next;
};

class ScoreScreenKey : public ScoreScreen, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScoreScreenKey, ResetsTheGameAndHandsOverWithoutClearing)
{
    endGame({12, 3});
    host_.typeKey(std::string(GetParam().key), afterDelay);
    EXPECT_EQ(run(), GetParam().next);

    const play::GameState& game = records_.game;
    EXPECT_EQ(game.hits, 0);
    EXPECT_EQ(game.misses, 0);
    EXPECT_EQ(game.crashFlag, 0);
    EXPECT_EQ(game.roundRobinColumn, 0);
    EXPECT_EQ(records_.scores, (flow::ScoreRecords{12, 12, 3, 3}));
    // The text is still there after the return: the next screen has to do its own clearing.
    EXPECT_EQ(row(14, 7, 4), asShown("HITS"));
    EXPECT_EQ(machine_.colors(), (machine::Colors{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Keys, ScoreScreenKey,
                         ::testing::Values(KeyCase{"\x10"sv, flow::ScreenId::Options},
                                           KeyCase{"a"sv, flow::ScreenId::Play},
                                           KeyCase{"\x03"sv, flow::ScreenId::Play},
                                           KeyCase{"\x1b"sv, flow::ScreenId::Play},
                                           KeyCase{"\0H"sv, flow::ScreenId::Play},
                                           KeyCase{"\0D"sv, flow::ScreenId::Play}));

TEST_F(ScoreScreen, HeldJoystickButtonStartsTheNextGameAfterTheDelay)
{
    // The button is down from the start and no key is typed, so the button alone must end the
    // wait, and not before 3 s.
    records_.settings.joystickControl = -1;
    host_.setJoystick(60, true);
    endGame({2, 2});
    EXPECT_EQ(run(), flow::ScreenId::Play);
    EXPECT_GE(host_.nowMicros(), 3000 * ms);
}

TEST_F(ScoreScreen, JoystickButtonDoesNothingInKeyboardMode)
{
    host_.setJoystick(60, true);
    endGame({2, 2});
    // Joystick control is still 0 from start-up. If the held button counted, the screen would
    // return Play soon after 3 s, before this key.
    host_.typeKey("\x10", 5000 * ms);
    EXPECT_EQ(run(), flow::ScreenId::Options);
    EXPECT_GE(host_.nowMicros(), 5000 * ms);
}

}  // namespace
}  // namespace flowtest

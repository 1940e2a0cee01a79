/*
 * Plays games on the headless machine and checks the rules that span several passes: descents,
 * misses, crashes, waves, the run time and the fire button. Most tests hand play a PassScript,
 * whose onPass looks at the records after a pass, sets up input for the next one and throws
 * StopGame once it has seen enough; play then returns no value. Others call startFirstWave and
 * runPass themselves, with the records set by hand. A tickCounter of 0 after a pass is used
 * throughout as the sign that a descent step has just run.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "play/ClockText.h"
#include "play/Firing.h"
#include "play/GameSetup.h"
#include "play/PlayFixture.h"
#include "play/PlayLoop.h"

namespace playtest {
namespace {

using play::GameEnd;
using play::PassResult;

class Game : public PlayTest {
protected:
    // Keys that set the answer to a sum of 0..18 on a fresh answer.
    void typeAnswer(int sum)
    {
        // Two-digit sums need the leading 1 first: 14 is typed as 1 and 4, while 7 is one key.
        if (sum >= 10)
            type("1");
        type(std::string(1, char('0' + sum % 10)));
    }
    void typeMoveToColumn1()
    {
        // Four moves reach column 1 from any of the five columns. Moves left over at the edge
        // change no column but still make the next digit start a new answer.
        for (int i = 0; i < 4; ++i)
            type("a");
    }
};

TEST_F(Game, AnUntouchedWaveCrashesColumn1AtItsSixtyFirstStep)
{
    PassScript script;
    int steps = 0;
    int lastStepPass = 0;
    script.onPass = [&](const play::GameRecords& r) {
        // Passes without a descent step are of no interest here.
        if (r.game.tickCounter != 0)
            return;
        ++steps;
        // The counter runs through the 65 ticks of the delay and the step takes one pass more, so
        // steps are 66 passes apart.
        EXPECT_EQ(65 + 1, script.passes - lastStepPass) << "a step every descent delay + 1 passes";
        lastStepPass = script.passes;
        if (r.game.crashFlag == 0)
            return;
        // Ships start in row 1 and crash on reaching row 14. Twelve rounds of five columns are 60
        // steps and bring all ships to row 13; step 61 takes column 1 to row 14.
        EXPECT_EQ(61, steps);
        EXPECT_EQ(1, r.game.descendingColumn);
        EXPECT_EQ(14, r.columns[1].row);
        for (int column = 2; column <= 5; ++column)
            EXPECT_EQ(13, r.columns[column].row) << column;
        throw StopGame{};
    };
    EXPECT_FALSE(play(script).has_value());
    // Repeated outside the callback, since the checks inside would be skipped silently if no crash
    // ever came.
    EXPECT_EQ(61, steps);
}

// A wrong shot makes the ship descend on the very next pass: from row 13
// that is a crash, from row 12 only a move that leaves the turn order alone.
TEST_F(Game, AMissMovesTheShipAtOnce)
{
    for (int rowAtMiss : {13, 12}) {
        // The game before has changed the records, so each row starts from new ones.
        records = makeRecords();
        PassScript script;
        bool fired = false;
        bool missed = false;
        int roundRobinAtMiss = 0;
        script.onPass = [&](const play::GameRecords& r) {
            // The launcher is moved early, long before the ship gets to the row where the shot is
            // due.
            if (script.passes == 1)
                typeMoveToColumn1();
            if (!fired && r.columns[1].row == rowAtMiss) {
                ASSERT_EQ(1, r.game.launcherColumn);
                // No two digits add up to 19, so this shot is certain to miss.
                for (const char* key : {"1", "9", " "})
                    type(key);
                fired = true;
                return;
            }
            if (!missed && r.game.misses == 1) {
                EXPECT_EQ(1, r.game.pendingMissColumn);
                missed = true;
                // The turn order is noted in the pass that counts the miss; the ship itself comes
                // down in the next pass, which the block below checks.
                roundRobinAtMiss = r.game.roundRobinColumn;
                return;
            }
            if (missed) {
                EXPECT_EQ(1, r.game.descendingColumn) << rowAtMiss;
                // From row 13 the ship lands in row 14, which sets crashFlag to -1 and starts the
                // turns over at 0. From row 12 it lands in row 13 and the turn order stays as
                // noted.
                EXPECT_EQ(rowAtMiss + 1, r.columns[1].row);
                EXPECT_EQ(rowAtMiss == 13 ? -1 : 0, r.game.crashFlag);
                EXPECT_EQ(rowAtMiss == 13 ? 0 : roundRobinAtMiss, r.game.roundRobinColumn);
                throw StopGame{};
            }
        };
        EXPECT_FALSE(play(script).has_value());
        EXPECT_TRUE(missed) << rowAtMiss;
    }
}

TEST_F(Game, AHitOnRow13SavesTheColumn)
{
    PassScript script;
    bool fired = false;
    script.onPass = [&](const play::GameRecords& r) {
        if (script.passes == 1)
            typeMoveToColumn1();
        if (!fired && r.columns[1].row == 13) {
            // The sum is read only now, when the ship is in its last row, so the keys match the
            // problem it shows at that moment.
            typeAnswer(r.columns[1].sum);
            type(" ");
            fired = true;
        } else if (r.game.hits == 1) {
            // The ship hit is back in row 1, and the counter starts at 10 instead of 0, so the
            // next descent comes sooner than after a normal step.
            EXPECT_EQ(1, r.columns[1].row);
            EXPECT_EQ(10, r.game.tickCounter);
            EXPECT_EQ(0, r.game.crashFlag);
            throw StopGame{};
        }
    };
    EXPECT_FALSE(play(script).has_value());
    EXPECT_EQ(1, records.game.hits);
    EXPECT_EQ(1, records.game.waveCount);
}

TEST_F(Game, TheThirdCrashEndsTheGameWithoutAFourthWave)
{
    // A long run time makes sure that the third crash ends the game and not the clock.
    records.settings.runTimeMinutes = 5;
    machine::headless::HeadlessHost otherHost;
    machine::Machine reference(otherHost);
    machine.seedRandom(5);
    // Both machines start from the same seed, so the reference can be drawn from by hand until it
    // should stand where the game's generator stands.
    reference.seedRandom(5);

    PassScript script;
    machine::Screen afterThirdCrash{};
    int crashes = 0;
    script.onPass = [&](const play::GameRecords& r) {
        if (r.game.crashFlag == 0)
            return;
        ++crashes;
        EXPECT_EQ(crashes, r.game.waveCount);
        // Overwritten at each crash, so after the game it holds the screen of the last one.
        afterThirdCrash = machine.screen();
    };
    EXPECT_EQ(GameEnd::ScoreScreen, play(script));
    EXPECT_EQ(3, crashes);
    // The count has already gone up to 4 although no fourth wave is played.
    EXPECT_EQ(4, records.game.waveCount);
    EXPECT_EQ(0, records.game.tickCounter);
    EXPECT_EQ(afterThirdCrash, machine.screen()) << "nothing is drawn after the third crash";
    // 33 draws cover three waves. The next number must then agree on both machines; a fourth wave
    // would have put the game 11 numbers ahead.
    for (int draw = 0; draw < 3 * (10 + 1); ++draw)
        reference.randomFraction();
    EXPECT_EQ(reference.randomFraction(), machine.randomFraction()) << "three waves of 11 numbers, no more";
}

TEST_F(Game, TheEndAndLeaveKeysEndAGameAtOnce)
{
    struct Case {
        GameEnd end;
        int joystick;
        std::string key;  // empty: Ctrl-Break
    };
    const Case cases[] = {
        {GameEnd::ScoreScreen, 0, "T"},   {GameEnd::ScoreScreen, 0, "t"},  {GameEnd::LeaveProgram, 0, ctrlC},
        {GameEnd::LeaveProgram, 0, ""},   {GameEnd::ScoreScreen, -1, "T"}, {GameEnd::ScoreScreen, -1, "t"},
        {GameEnd::LeaveProgram, -1, ctrlC}, {GameEnd::LeaveProgram, -1, ""},
    };
    for (const Case& c : cases) {
        records = makeRecords();
        records.settings.joystickControl = static_cast<std::int16_t>(c.joystick);
        host.setJoystick(60);
        PassScript script;
        script.onPass = [&](const play::GameRecords&) {
            // The key goes in after the first pass, so the second pass is the one that acts on it
            // and must also be the last.
            if (script.passes != 1)
                return;
            if (c.key.empty())
                host.pressCtrlBreak(host.nowMicros());
            else
                type(c.key);
        };
        EXPECT_EQ(c.end, play(script)) << c.joystick << " " << c.key;
        EXPECT_EQ(2, script.passes);
        EXPECT_EQ(0, records.game.hits);
        EXPECT_EQ(0, records.game.misses);
        // An ended game starts no further wave.
        EXPECT_EQ(1, records.game.waveCount);
    }
}

TEST_F(Game, ASecondWaveKeepsTheStarsTheGroundAndTheCounters)
{
    PassScript script;
    bool fieldChecked = false;
    bool firstDescentSeen = false;
    script.onPass = [&](const play::GameRecords& r) {
        // All input is queued in the first pass; after the hit and the miss the ships are left
        // alone until a crash brings on the second wave.
        if (script.passes == 1) {
            typeMoveToColumn1();
            typeAnswer(r.columns[1].sum);
            type(" ");  // a hit
            for (const char* key : {"1", "9", " "})
                type(key);  // and a miss
        }
        if (r.game.waveCount < 2)
            return;
        // The field is inspected once, in the first pass seen of the new wave, before its ships
        // have moved.
        if (!fieldChecked) {
            ASSERT_EQ(1, r.game.hits);
            ASSERT_EQ(1, r.game.misses);
            EXPECT_EQ(0, r.game.crashFlag);
            EXPECT_EQ((machine::Colors{0, 1}), machine.colors());
            EXPECT_TRUE(allColour(3, 143, 314, 162, groundColour));
            EXPECT_TRUE(showsGlyph(r.tables.glyphs.digits[1], 96, 163));
            EXPECT_TRUE(showsGlyph(r.tables.glyphs.digits[1], 280, 163));
            for (int star = 1; star <= 21; ++star) {
                int sx = r.tables.starX[star];
                int sy = r.tables.starY[star];
                bool inABox = false;
                // Stars within the 50 pixels of a column's box may have been covered by what is
                // drawn there, so only those between the boxes are expected to be lit.
                for (int column = 1; column <= 5; ++column)
                    inABox = inABox || (sx >= x(column) && sx <= x(column) + 49);
                if (!inABox) {
                    EXPECT_EQ(3, colourAt(sx, sy)) << "star " << star;
                }
            }
            for (int column = 1; column <= 5; ++column)
                EXPECT_EQ(column % 2 == 0 ? shipBColour : shipAColour, colourAt(x(column) + 20, 3));
            fieldChecked = true;
        }
        if (r.game.tickCounter == 0) {
            // Recorded so that the test fails if the game ends before the second wave has made a
            // descent.
            firstDescentSeen = true;
            EXPECT_EQ(1, r.game.descendingColumn) << "the turns start again from column 1";
            throw StopGame{};
        }
    };
    EXPECT_FALSE(play(script).has_value());
    EXPECT_TRUE(firstDescentSeen);
}

TEST_F(Game, TheRunTimeEndsTheGameAtTheFirstPassPastIt)
{
    records.settings.runTimeMinutes = 1;
    PassScript script;
    std::string lastClock;
    // Overwritten in each pass, so it ends up as the clock at the last one.
    script.onPass = [&](const play::GameRecords&) { lastClock = machine.clockText(); };
    EXPECT_EQ(GameEnd::ScoreScreen, play(script));
    EXPECT_EQ("00:01:00", lastClock);
    // The end of the run time takes effect only once the counter is above 10.
    EXPECT_GT(records.game.tickCounter, 10);
}

// The time-up test reads the counter the previous pass left: after a descent
// (0) eleven passes cannot end the game, after a hit (10) one, after a miss
// (the descent delay) none.
TEST_F(Game, TimeUpWaitsForTheCounterToPass10)
{
    struct Case {
        int passesToEnd;
        int tickCounter;
    };
    // Starting from 0, passes 1 to 11 find 0 to 10 and go on, and pass 12 finds 11 and ends the
    // game. Starting from 10, the second pass finds 11; starting from 65, the first pass already
    // ends it.
    for (Case c : {Case{12, 0}, Case{2, 10}, Case{1, 65}}) {
        startFirstWave();
        machine.setClock("00:02:00");
        records.game.tickCounter = static_cast<std::int16_t>(c.tickCounter);
        int passes = 1;
        // The cap keeps the test from hanging if the game does not end.
        while (play::runPass(machine, records) != PassResult::RunTimeOver && passes < 100)
            ++passes;
        EXPECT_EQ(c.passesToEnd, passes) << c.tickCounter;
    }
}

TEST_F(Game, AMissPendingWhenTheTimeIsUpDoesNotCarryOverIntoTheNextGame)
{
    startFirstWave();
    records.game.launcherColumn = 4;
    // An answer of 19 fits no ship, so the shot leaves a miss pending for column 4.
    records.game.answer = 19;
    ASSERT_EQ(PassResult::Miss, play::fireLaser(machine, records));
    machine.setClock("00:02:00");
    // The miss has left the counter well above 10, so this pass ends the game before the pending
    // descent can run.
    ASSERT_EQ(PassResult::RunTimeOver, play::runPass(machine, records));
    ASSERT_EQ(4, records.game.pendingMissColumn);

    records.game.crashFlag = 0;  // as the score screen leaves them
    records.game.roundRobinColumn = 0;
    PassScript script;
    script.onPass = [&](const play::GameRecords& r) {
        if (r.game.tickCounter != 0)
            return;
        // A miss carried over would have sent down column 4 first.
        EXPECT_EQ(1, r.game.descendingColumn);
        throw StopGame{};
    };
    EXPECT_FALSE(play(script).has_value());
}

TEST_F(Game, APassThatDescendsReadsNoControls)
{
    startFirstWave();
    int delay = play::descentDelay(records.tables, records.settings);
    records.game.launcherColumn = 3;
    // With the counter at the delay, the next pass is a descent step.
    records.game.tickCounter = static_cast<std::int16_t>(delay);
    type("a");
    ASSERT_EQ(PassResult::Next, play::runPass(machine, records));
    EXPECT_EQ(0, records.game.tickCounter);
    EXPECT_EQ(3, records.game.launcherColumn);
    play::runPass(machine, records);
    EXPECT_EQ(2, records.game.launcherColumn) << "the key waited for the next pass";

    records.settings.joystickControl = -1;
    host.setJoystick(200, true);
    records.game.tickCounter = static_cast<std::int16_t>(delay);
    // Set to zero here so that only the reads of the next pass are counted.
    counting.joystickReads = 0;
    ASSERT_EQ(PassResult::Next, play::runPass(machine, records));
    EXPECT_EQ(0, counting.joystickReads);
    // The button was held during the descent, yet no shot was counted.
    EXPECT_EQ(0, records.game.misses + records.game.hits);
}

// In joystick mode a held button fires in every pass that does not run a
// descent step: a shot or a descent, never both, never neither.
TEST_F(Game, AHeldButtonFiresEveryPassThatDoesNotDescend)
{
    records.settings.joystickControl = -1;
    // The button has to be seen up in the first pass, because one held since the start of the game
    // does not fire.
    host.setJoystick(70, false);
    PassScript script;
    int shots = 0;
    int descents = 0;
    script.onPass = [&](const play::GameRecords& r) {
        if (script.passes == 1) {
            host.setJoystick(70, true);  // pressed after the game began
            return;
        }
        bool descended = r.game.tickCounter == 0;
        int nowShots = r.game.hits + r.game.misses;
        // The two conditions must differ: either the shots went up by exactly one or a descent
        // ran. Both or neither makes them equal and fails.
        EXPECT_NE(nowShots == shots + 1, descended) << "pass " << script.passes;
        shots = nowShots;
        descents += descended ? 1 : 0;
    };
    EXPECT_EQ(GameEnd::ScoreScreen, play(script)) << "missed ships come down fast";
    EXPECT_GT(shots, 0);
    EXPECT_GT(descents, 0);
}

// The press that starts a game from the title or the score screen is often
// still held in its first passes: it fires only once the button has been up
// since the game began, and only a new game asks for that, not a new wave.
TEST_F(Game, TheButtonFiresInANewGameOnlyAfterItWasUpOnce)
{
    records.settings.joystickControl = -1;
    struct Case {
        const char* what;
        std::vector<bool> button;  // held in passes 1, 2, ...
        int expectedShots;
    };
    // In the second row passes 1 and 2 are still the old press, pass 3 sees the button up and pass
    // 4 fires, which makes one shot. In the last row each press follows a release, which makes
    // two.
    for (const Case& c : std::vector<Case>{
             {"held from the start", {true, true, true, true, true, true}, 0},
             {"held, released, pressed", {true, true, false, true}, 1},
             {"up at the start, then pressed", {false, true}, 1},
             {"up, pressed, up, pressed", {false, true, false, true}, 2},
         }) {
        // An empty game state stands for a new game, so a release seen in the row before no longer
        // counts.
        records.game = {};
        startFirstWave();
        records.game.tickCounter = 0;
        int shots = 0;
        for (bool held : c.button) {
            host.setJoystick(70, held);
            records.game.tickCounter = 0;  // no descent step in these passes
            const PassResult result = play::runPass(machine, records);
            shots += result == PassResult::Hit || result == PassResult::Miss ? 1 : 0;
        }
        EXPECT_EQ(shots, c.expectedShots) << c.what;
    }

    // A crash starts a new wave, not a new game: the held button fires at once.
    host.setJoystick(70, true);
    // The game state is kept this time, including that the button has been up in the last row's
    // passes.
    records.game.tickCounter = 0;
    ASSERT_EQ(play::startWave(machine, records), play::WaveStart::Play);
    records.game.tickCounter = 0;
    const PassResult result = play::runPass(machine, records);
    EXPECT_TRUE(result == PassResult::Hit || result == PassResult::Miss);
}

// A player who steers to the ship carrying the target answer, and now and
// then fires from elsewhere: the target changes only at a loop entry, that is
// after a hit or a crash, and it is always the sum of a ship on the field.
TEST_F(Game, TheJoystickTargetChangesOnlyAfterAHitOrACrash)
{
    records.settings.joystickControl = -1;
    // Joystick readings that steer the launcher to columns 1 to 5; index 0 is a filler so that the
    // column can be used as the index.
    const int countFor[] = {0, 5, 30, 70, 120, 200};
    host.setJoystick(countFor[3]);
    PassScript script;
    int hits = 0;
    int misses = 0;
    int answer = -1;
    // True when the pass just seen had a hit or a crash, so that the answer may differ in the next
    // one.
    bool loopEntryDue = false;
    script.onPass = [&](const play::GameRecords& r) {
        const play::GameState& g = r.game;
        // The first pass has no earlier answer to compare with, which is what -1 stands for.
        if (answer >= 0 && !loopEntryDue) {
            EXPECT_EQ(answer, g.answer) << "pass " << script.passes;
        }
        // This needs the old hit count, so it must come before hits is updated.
        loopEntryDue = g.hits > hits || g.crashFlag != 0;
        hits = g.hits;
        misses = g.misses;
        answer = g.answer;
        if (loopEntryDue) {
            // The hit ship has a new problem; the new target comes at the loop entry.
            host.setJoystick(countFor[g.launcherColumn], false);
            return;
        }
        int target = 0;
        // Counting down lets the lowest column win when several ships have the same sum; 0 remains
        // if none has it.
        for (int column = 5; column >= 1; --column)
            target = r.columns[column].sum == g.answer ? column : target;
        ASSERT_NE(0, target) << "pass " << script.passes;
        bool wrongShot = script.passes % 97 == 0;
        // The button is pressed only when the launcher already stands at the target, except in
        // every 97th pass, which fires from wherever it is and so brings in some misses.
        host.setJoystick(countFor[target], g.launcherColumn == target || wrongShot);
    };
    EXPECT_EQ(GameEnd::ScoreScreen, play(script));
    EXPECT_GT(hits, 5);
    EXPECT_GT(misses, 0);
}

// Random play in both modes, game after game: after every pass the launcher,
// the answer and the rows stay in range and the launcher stands where the
// records say.
TEST_F(Game, SoakKeepsEveryValueInRange)
{
    // A fixed seed makes the same games come up in each run, so a failure can be repeated.
    std::mt19937 random(2024);
    // The empty entries make passes without a key more frequent. Ctrl-C is left out, so each game
    // has to end at the score screen.
    const std::vector<std::string> keys = {"", "", "", "a", "d", "k", "x", " ", "i", "1", "5", "9", "0",
                                           cursorLeft, cursorRight, cursorUp, "q", "T"};
    const int counts[] = {5, 30, 70, 120, 200, 500};
    records.settings.skillLevel = 9;
    records.settings.runTimeMinutes = 1;
    int passes = 0;
    for (int gameNumber = 0; gameNumber < 12; ++gameNumber) {
        // Even games are played with the keyboard and odd ones with the joystick, on records that
        // carry over from game to game.
        records.settings.joystickControl = static_cast<std::int16_t>(gameNumber % 2 == 0 ? 0 : -1);
        records.game.crashFlag = 0;  // as the score screen leaves them
        records.game.roundRobinColumn = 0;
        PassScript script;
        script.onPass = [&](const play::GameRecords& r) {
            ++passes;
            const play::GameState& g = r.game;
            ASSERT_TRUE(g.launcherColumn >= 1 && g.launcherColumn <= 5);
            ASSERT_TRUE(g.answer >= 0 && g.answer <= 19);
            ASSERT_TRUE(g.waveCount >= 1 && g.waveCount <= 3);
            ASSERT_TRUE(g.roundRobinColumn >= 0 && g.roundRobinColumn <= 5);
            ASSERT_TRUE(g.pendingMissColumn >= 0 && g.pendingMissColumn <= 5);
            ASSERT_TRUE(g.tickCounter >= 0 && g.tickCounter <= 37 + 20);
            for (int column = 1; column <= 5; ++column) {
                int row = r.columns[column].row;
                // Row 14 is allowed only for the ship that has just crashed; all others must be in
                // rows 1 to 13.
                if (g.crashFlag != 0 && column == g.descendingColumn)
                    ASSERT_EQ(14, row);
                else
                    ASSERT_TRUE(row >= 1 && row <= 13) << column;
            }
            // The position is not compared in a crash pass or while drawnLauncherColumn is 0.
            if (g.crashFlag == 0 && g.drawnLauncherColumn != 0) {
                ASSERT_EQ(g.launcherColumn, g.drawnLauncherColumn);
                ASSERT_GT(colourAt(x(g.launcherColumn) + 3, 140), 0);
            }
            const std::string& key = keys[random() % keys.size()];
            // A key is typed in about a quarter of the passes that pick one, and T needs a further
            // chance of one in fifty, or the games would be over too soon to test much.
            if (!key.empty() && random() % 4 == 0 && (key != "T" || random() % 50 == 0))
                type(key);
            host.setJoystick(counts[random() % 6], random() % 8 == 0);
        };
        auto end = play(script);
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(GameEnd::ScoreScreen, *end);
    }
    // Counted over all twelve games, to show that they lasted long enough for the range checks to
    // mean something.
    EXPECT_GT(passes, 10000);
}

}  // namespace
}  // namespace playtest

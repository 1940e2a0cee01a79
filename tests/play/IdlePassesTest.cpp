// The play loop promises the machine which passes are idle; the machine may
// then sleep through them and run them when it wakes. A whole game must be
// the same pass for pass either way: the same records after every pass, on
// the same clock, the same tones at the same times, the same screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "machine/Machine.h"
#include "machine/ScreenHash.h"
#include "machine/headless/HeadlessHost.h"
#include "play/GameRecords.h"
#include "play/Play.h"
#include "play/PlayFixture.h"

namespace {

using machine::headless::HeadlessHost;

struct Scenario {
    const char* name;
    int skill;
    int runTimeMinutes;
    bool joystick;
    int meanGapMillis;  // between inputs; 0: nobody plays
};

// What a pass left behind, as the game and the screen show it.
struct PassRecord {
    std::int16_t tickCounter, launcherColumn, answer, hits, misses, waveCount;
    std::int16_t rows[5];
    std::string clock;
    std::uint64_t screenHash;
    bool operator==(const PassRecord&) const = default;
};

struct GameRun {
    std::vector<PassRecord> passes;
    std::deque<HeadlessHost::Tone> tones;
    play::GameEnd end{};
    int waits = 0;
};

class Recorder final : public play::PassObserver {
public:
    explicit Recorder(machine::Machine& machine) : machine_(machine) {}
    std::vector<PassRecord> passes;
    void afterPass(const play::GameRecords& r, const play::PassView&) override
    {
        const play::GameState& g = r.game;
        passes.push_back({g.tickCounter, g.launcherColumn, g.answer, g.hits, g.misses, g.waveCount,
                          {r.columns[1].row, r.columns[2].row, r.columns[3].row, r.columns[4].row, r.columns[5].row},
                          machine_.clockText(),
                          passes.size() % 32 == 0 ? machine::screenHash(machine_.screen(), machine_.colors()) : 0});
    }

private:
    machine::Machine& machine_;
};

// Input at random times from a fixed seed: the keys that move, set the
// answer and fire, or the stick and the button.
void scriptInput(HeadlessHost& host, const Scenario& s)
{
    if (s.meanGapMillis == 0)
        return;
    std::mt19937 random(static_cast<unsigned>(s.skill * 100 + s.runTimeMinutes));
    std::uniform_int_distribution<std::int64_t> gap(0, 2 * s.meanGapMillis * 1000);
    const std::vector<std::string> keys = {"1", "5", "7", "a", "d", " ", " ", playtest::cursorLeft, "q"};
    const int counts[] = {5, 30, 70, 120, 200, 500};
    // The game starts at once; its time runs up to 5 minutes and three crashes.
    for (std::int64_t at = 1000000; at < 330000000; at += 1 + gap(random)) {
        if (!s.joystick)
            host.typeKey(keys[random() % keys.size()], at);
        else if (random() % 3 == 0) {
            host.setButton(true, at);
            host.setButton(false, at + 20000 + static_cast<std::int64_t>(random() % 80000));
        } else
            host.moveStick(counts[random() % 6], at);
    }
}

GameRun playWhole(const Scenario& s, bool sleepThroughIdlePasses)
{
    HeadlessHost host;
    host.setSleepThroughIdlePasses(sleepThroughIdlePasses);
    host.setJoystick(70);
    machine::Machine machine(host);
    machine.enterGraphicsMode();
    play::GameRecords records = playtest::makeRecords();
    records.settings.skillLevel = static_cast<std::int16_t>(s.skill);
    records.settings.runTimeMinutes = static_cast<std::int16_t>(s.runTimeMinutes);
    records.settings.joystickControl = static_cast<std::int16_t>(s.joystick ? -1 : 0);
    scriptInput(host, s);
    Recorder recorder(machine);
    GameRun run;
    run.end = play::playGame(machine, records, &recorder);
    run.passes = std::move(recorder.passes);
    run.tones = host.tones();
    run.waits = host.waitCount();
    return run;
}

class IdlePasses : public ::testing::TestWithParam<Scenario> {};

TEST_P(IdlePasses, AGameIsTheSamePassForPassWhenTheyAreSleptThrough)
{
    const Scenario& s = GetParam();
    const GameRun exact = playWhole(s, false);
    const GameRun slept = playWhole(s, true);
    ASSERT_GT(exact.passes.size(), 1000u);
    EXPECT_EQ(exact.end, slept.end);
    for (std::size_t i = 0; i < exact.passes.size() && i < slept.passes.size(); ++i)
        ASSERT_EQ(exact.passes[i], slept.passes[i]) << "pass " << i;
    EXPECT_EQ(exact.passes.size(), slept.passes.size());
    EXPECT_EQ(exact.tones, slept.tones);
    // And the sleeping saves most of the waits where nobody plays.
    if (s.meanGapMillis == 0 || s.meanGapMillis >= 1000) {
        EXPECT_LT(slept.waits * 3, exact.waits);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Games, IdlePasses,
    ::testing::Values(Scenario{"KeyboardNobodySkill9", 9, 5, false, 0},
                      Scenario{"KeyboardNobodySkill1EndsByTime", 1, 1, false, 0},
                      Scenario{"KeyboardOftenSkill7", 7, 2, false, 150},
                      Scenario{"KeyboardSeldomSkill1", 1, 3, false, 1500},
                      Scenario{"JoystickNobodySkill7", 7, 5, true, 0},
                      Scenario{"JoystickOftenSkill9", 9, 2, true, 120},
                      Scenario{"JoystickSeldomSkill3", 3, 4, true, 1200}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

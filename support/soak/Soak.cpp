/*
 * Runs the whole program on a headless host and plays it through two paths. A tick that repeats in
 * virtual time looks at the current screen and types what the title, score and options screens
 * need, while the observer call after each play-loop pass checks the records and lets the game's
 * player act. Both paths share the count of games begun, which picks the plan, so the menu choices
 * and the checks of a game agree. The first failure, or the end of the last game, ends the host's
 * run.
 */
#include "soak/Soak.h"

#include <array>
#include <memory>
#include <sstream>

#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/PcKeyTexts.h"
#include "machine/ProgramEnd.h"
#include "machine/headless/HeadlessHost.h"
#include "soak/SoakInvariants.h"
#include "soak/SoakPlayers.h"

namespace soak {
namespace {

using machine::headless::HeadlessHost;

// A tenth of a second of virtual time.
constexpr std::int64_t driverTickMicros = 100000;  // how often the screens outside play are looked at
constexpr std::size_t keptFailures = 10;

enum class PlayerKind { Perfect, Random };

struct GamePlan {
    play::GameSettings settings;
    PlayerKind player = PlayerKind::Perfect;
    bool startWithButton = false;
};

// Game i: the perfect and the random player by turns; over 540 games every
// combination of control mode, run time, skill level and problem range for both.
GamePlan planFor(int game)
{
    constexpr std::array<std::int16_t, 3> ranges{3, 6, 9};
    // Games 2j and 2j + 1 share their settings, so both players meet the same ones. Game 7 has j =
    // 3: the random player, joystick mode, 2 minutes, skill level 1, problem range 3, started with
    // the button as 7 / 4 is odd.
    const int j = game / 2;
    GamePlan plan;
    plan.player = game % 2 == 0 ? PlayerKind::Perfect : PlayerKind::Random;
    plan.settings.joystickControl = static_cast<std::int16_t>(j % 2 == 0 ? 0 : -1);
    plan.settings.runTimeMinutes = static_cast<std::int16_t>(1 + (j / 2) % 5);
    plan.settings.skillLevel = static_cast<std::int16_t>(1 + (j / 10) % 9);
    plan.settings.problemRange = ranges[(j / 90) % 3];
    plan.startWithButton = plan.settings.joystickControl != 0 && (game / 4) % 2 == 1;
    return plan;
}

// Starts the games of the plan from the title and score screens, sets their
// options through the menu, hands each pass to the game's player and checks
// the invariants after it.
class SoakDriver final : public play::PassObserver {
public:
    SoakDriver(HeadlessHost& host, const flow::RunRecords& records, const SoakSettings& settings)
        : host_(host), records_(records), settings_(settings), hands_(host, settings.seed)
    {
        scheduleTick();
    }

    void afterPass(const play::GameRecords& records, const play::PassView&) override
    {
        // Only the address of this local matters: it shows how deep the stack is at this pass.
        volatile char stackMarker = 0;
        ++report_.passes;
        if (!inGame_)
            beginGame();
        const auto marker = reinterpret_cast<std::uintptr_t>(&stackMarker);
        for (const std::string& broken : invariants_.check(records, records_.screen, marker))
            fail(broken);
        // A button that started the game may have fired its first shot; after
        // that the perfect player fires only under the ship whose sum is set.
        if (plan_.player == PlayerKind::Perfect && records.game.misses > missesOfFirstPass_)
            fail("the perfect player missed");
        // The player acts after the checks, so its input can only affect a later pass.
        if (plan_.player == PlayerKind::Perfect)
            perfect_.afterPass(records, hands_);
        else
            random_.afterPass(records, hands_);
    }

    // Hits and crashes are counted by the invariants and joined to the other counts only in this
    // copy.
    SoakReport report() const
    {
        SoakReport report = report_;
        report.hits = invariants_.hits();
        report.crashes = invariants_.crashes();
        return report;
    }

private:
    void scheduleTick()
    {
        // Each tick books the next one, so the driver must live as long as the host runs its
        // callbacks.
        host_.at(host_.nowMicros() + driverTickMicros, [this] {
            onTick();
            scheduleTick();
        });
    }

    void onTick()
    {
        switch (records_.screen) {
        case flow::ScreenId::Title:
        case flow::ScreenId::Score: {
            // Clearing this makes the next observed pass begin a new game.
            inGame_ = false;
            menuTyped_ = false;
            // A failure found during play also stops the run here, so no further game starts after
            // it.
            if (report_.games == settings_.games || !report_.failures.empty()) {
                host_.endAt(host_.nowMicros());
                return;
            }
            // Keys typed during the score screen's delay are dropped: this
            // comes again every tick until one is taken.
            const GamePlan next = planFor(report_.games);
            hands_.setButton(false);
            // Settings that differ from the plan lead through the options menu first; a later tick
            // finds them equal and starts the game.
            if (records_.settings != next.settings)
                hands_.type(std::string(machine::keyText::ctrlP));
            else if (next.startWithButton)
                hands_.setButton(true);
            else
                hands_.type(anyKeyButCtrlP());
            break;
        }
        case flow::ScreenId::Options:
            // The menu may still be open at the next tick, so the choices are typed once per
            // visit.
            if (!menuTyped_) {
                typeMenuChoices(planFor(report_.games).settings);
                menuTyped_ = true;
            }
            break;
        case flow::ScreenId::Startup:
        case flow::ScreenId::Play:
            break;
        }
    }

    // Every option set to its new value, each after a key the menu must refuse.
    void typeMenuChoices(const play::GameSettings& wanted)
    {
        hands_.type(hands_.pick({"0", "6", "x", "\r"}));
        hands_.type("1");
        hands_.type(hands_.pick({"0", "a", " "}));
        hands_.type(std::to_string(wanted.skillLevel));
        hands_.type("2");
        // Only 3, 6 and 9 occur as problem ranges in the plans, so none of these keys is a valid
        // choice.
        hands_.type(hands_.pick({"4", "0", "1"}));
        hands_.type(std::to_string(wanted.problemRange));
        hands_.type("3");
        hands_.type(hands_.pick({"0", "6", "9"}));
        hands_.type(std::to_string(wanted.runTimeMinutes));
        hands_.type("4");
        hands_.type(hands_.pick({"1", "x", "j"}));
        hands_.type(wanted.joystickControl != 0 ? hands_.pick({"y", "Y"}) : hands_.pick({"n", "N"}));
        hands_.type("5");
    }

    // Draws keys until one is not Ctrl-P, which would ask for the options instead of starting the
    // game.
    std::string anyKeyButCtrlP()
    {
        for (;;) {
            std::string key = hands_.anyKey();
            if (key != machine::keyText::ctrlP)
                return key;
        }
    }

    // Called from the first pass of a game, which has already run. The plan is taken before the
    // count goes up, so it is the one the ticks used for the menu and the start.
    void beginGame()
    {
        inGame_ = true;
        plan_ = planFor(report_.games);
        ++report_.games;
        // The perfect player is measured against this count, not against zero.
        missesOfFirstPass_ = records_.game.misses;
        invariants_.newGame();
        perfect_.newGame(hands_);
        hands_.setButton(false);
        if (records_.settings != plan_.settings)
            fail("the options menu did not set the settings of the game");
    }

    // Keeps the first ten messages but ends the run on every call. Games are numbered from 1 here,
    // so "game 8" was played by planFor(7).
    void fail(const std::string& what)
    {
        if (report_.failures.size() < keptFailures) {
            std::ostringstream line;
            line << "game " << report_.games << ", pass " << report_.passes << ": " << what;
            report_.failures.push_back(line.str());
        }
        host_.endAt(host_.nowMicros());
    }

    HeadlessHost& host_;
    // A reference to the running program's own records, so that each tick sees the current screen
    // and settings.
    const flow::RunRecords& records_;
    SoakSettings settings_;
    SoakHands hands_;
    SoakInvariants invariants_;
    PerfectPlayer perfect_;
    RandomPlayer random_;
    SoakReport report_;

    GamePlan plan_;
    bool inGame_ = false;
    bool menuTyped_ = false;
    std::int16_t missesOfFirstPass_ = 0;
};

}  // namespace

SoakReport runSoak(const SoakSettings& settings, const std::filesystem::path& dataFolder)
{
    HeadlessHost host;
    machine::Machine machine(host, dataFolder);
    // Brings the seed into 0..65535: 65537 seeds the game with 1, while the players get the full
    // value.
    machine.seedRandom(static_cast<int>(settings.seed % 65536));
    auto records = std::make_unique<flow::RunRecords>();
    SoakDriver driver(host, *records, settings);
    int exitStatus = 0;
    // The program may end by this exception, which carries its exit status; a plain return leaves
    // the status at 0.
    try {
        flow::runProgram(machine, *records, &driver);
    } catch (const machine::ProgramEnd& end) {
        exitStatus = end.exitStatus;
    }
    SoakReport report = driver.report();
    report.exitStatus = exitStatus;
    // Added after the run and outside fail, so it appears even when ten failures are already kept.
    if (exitStatus != 0 || host.reportShown())
        report.failures.push_back("the program ended with status " + std::to_string(exitStatus) +
                                  (host.reportShown() ? " and an error report" : ""));
    return report;
}

}  // namespace soak

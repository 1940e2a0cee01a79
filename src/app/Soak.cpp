#include "app/Soak.h"

#include <array>
#include <cstdlib>
#include <random>
#include <sstream>

#include "flow/Program.h"
#include "machine/Machine.h"
#include "machine/ProgramEnd.h"
#include "machine/headless/HeadlessHost.h"

namespace app {
namespace {

using machine::headless::HeadlessHost;

constexpr std::int64_t driverTickMicros = 100000;  // how often the screens outside play are looked at
constexpr std::size_t keptFailures = 10;

// A joystick count in the middle of each column's band (below 19, 19..53,
// 54..99, 100..138, 139..499), indexed by column 1..5.
constexpr std::array<int, 6> stickCountForColumn{0, 9, 36, 76, 119, 319};

std::string key(int code) { return std::string(1, static_cast<char>(code)); }
std::string extendedKey(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

constexpr int ctrlC = 3;
constexpr int ctrlP = 16;

// Every key a PC keyboard gives, as key texts, but Ctrl-C: that ends the program.
std::vector<std::string> everyKeyButCtrlC()
{
    std::vector<std::string> keys;
    for (int code = 1; code <= 27; ++code) {
        if (code != ctrlC)
            keys.push_back(key(code));
    }
    for (int code = 32; code <= 126; ++code)
        keys.push_back(key(code));
    for (int scanCode : {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83})
        keys.push_back(extendedKey(scanCode));
    return keys;
}

enum class PlayerKind { Perfect, Random };

struct GamePlan {
    flow::GameSettings settings;
    PlayerKind player = PlayerKind::Perfect;
    bool startWithButton = false;
};

// Game i: the perfect and the random player by turns; over 540 games every
// combination of control mode, run time, skill level and problem range for both.
GamePlan planFor(int game)
{
    int j = game / 2;
    constexpr std::array<std::int16_t, 3> ranges{3, 6, 9};
    GamePlan plan;
    plan.player = game % 2 == 0 ? PlayerKind::Perfect : PlayerKind::Random;
    plan.settings.joystickControl = static_cast<std::int16_t>(j % 2 == 0 ? 0 : -1);
    plan.settings.runTimeMinutes = static_cast<std::int16_t>(1 + (j / 2) % 5);
    plan.settings.skillLevel = static_cast<std::int16_t>(1 + (j / 10) % 9);
    plan.settings.problemRange = ranges[(j / 90) % 3];
    plan.startWithButton = plan.settings.joystickControl != 0 && (game / 4) % 2 == 1;
    return plan;
}

int addendValue(const std::string& text)
{
    if (text == "O")
        return 0;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9')
        return text[0] - '0';
    return -1;
}

class SoakDriver final : public play::PassObserver {
public:
    SoakDriver(HeadlessHost& host, const flow::RunRecords& records, const SoakSettings& settings)
        : host_(host), records_(records), settings_(settings), random_(settings.seed), keys_(everyKeyButCtrlC())
    {
        scheduleTick();
    }

    void afterPass(const flow::RunRecords& records) override
    {
        ++report_.passes;
        if (!inGame_)
            beginGame();
        checkInvariants(records);
        if (plan_.player == PlayerKind::Perfect)
            playPerfectly(records);
        else
            playRandomly();
    }

    SoakReport& report() { return report_; }

private:
    // --- Outside play: start games and set their options through the menu.

    void scheduleTick()
    {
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
            inGame_ = false;
            menuTyped_ = false;
            if (report_.games == settings_.games || !report_.failures.empty()) {
                host_.endAt(host_.nowMicros());
                return;
            }
            const GamePlan next = planFor(report_.games);
            if (records_.settings != next.settings) {
                setJoystick(stickCount_, false);
                type(key(ctrlP));
            } else if (next.startWithButton) {
                setJoystick(stickCount_, true);
            } else {
                setJoystick(stickCount_, false);
                type(randomKeyBut(key(ctrlP)));
            }
            break;
        }
        case flow::ScreenId::Options:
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
    void typeMenuChoices(const flow::GameSettings& wanted)
    {
        auto pick = [this](std::initializer_list<const char*> keys) {
            return std::string(*(keys.begin() + uniform(0, static_cast<int>(keys.size()) - 1)));
        };
        type(pick({"0", "6", "x", "\r"}));
        type("1");
        type(pick({"0", "a", " "}));
        type(std::to_string(wanted.skillLevel));
        type("2");
        type(pick({"4", "0", "1"}));
        type(std::to_string(wanted.problemRange));
        type("3");
        type(pick({"0", "6", "9"}));
        type(std::to_string(wanted.runTimeMinutes));
        type("4");
        type(pick({"1", "x", "j"}));
        type(wanted.joystickControl != 0 ? pick({"y", "Y"}) : pick({"n", "N"}));
        type("5");
    }

    void beginGame()
    {
        inGame_ = true;
        plan_ = planFor(report_.games);
        ++report_.games;
        hitsBefore_ = 0;
        missesBefore_ = 0;
        wavesBefore_ = 1;
        missesOfFirstPass_ = records_.game.misses;
        target_ = 0;
        hitsSeenByPlayer_ = 0;
        patienceRow_ = uniform(1, 12);
        buttonHeld_ = false;
        setJoystick(stickCount_, false);
        if (records_.settings != plan_.settings)
            fail("the options menu did not set the settings of the game");
    }

    // --- The checks after every pass.

    void checkInvariants(const flow::RunRecords& r)
    {
        const play::GameState& g = r.game;
        // The stack grows down: a pass deeper than the first one means
        // something recursed instead of returning to its loop.
        volatile char marker = 0;
        auto here = reinterpret_cast<std::uintptr_t>(&marker);
        if (stackAtFirstPass_ == 0)
            stackAtFirstPass_ = here;
        else if (here < stackAtFirstPass_)
            fail("the stack is " + std::to_string(stackAtFirstPass_ - here) + " bytes deeper than at the first pass");

        if (r.screen != flow::ScreenId::Play)
            fail("a pass outside the play screen");
        if (g.launcherColumn < 1 || g.launcherColumn > 5)
            fail("launcher column " + std::to_string(g.launcherColumn));
        if (g.answer < 0 || g.answer > 19)
            fail("answer " + std::to_string(g.answer));
        if (g.waveCount < 1 || g.waveCount > 3)
            fail("wave " + std::to_string(g.waveCount));
        if (g.hits < hitsBefore_ || g.misses < missesBefore_)
            fail("hits or misses went down");
        // The perfect player fires only under the ship whose sum it has set
        // (a button that started the game may have fired the first shot).
        if (plan_.player == PlayerKind::Perfect && g.misses > missesOfFirstPass_)
            fail("the perfect player missed");
        report_.hits += g.hits - hitsBefore_;
        report_.crashes += g.waveCount - wavesBefore_;
        hitsBefore_ = g.hits;
        missesBefore_ = g.misses;
        wavesBefore_ = g.waveCount;
        // The descent test leaves at most the delay; one control in the same
        // pass adds at most the larger move penalty.
        const int delay = r.tables.descentDelay[r.settings.skillLevel];
        const int penalty = std::max(r.tuning.keyboardPenalty, r.tuning.joystickPenalty);
        if (g.tickCounter < 0 || g.tickCounter > delay + penalty)
            fail("tickCounter " + std::to_string(g.tickCounter) + " with descent delay " + std::to_string(delay));
        for (int c = 1; c <= play::columnCount; ++c) {
            const play::ColumnState& column = r.columns[c];
            if (column.row < 1 || column.row > 14)
                fail("column " + std::to_string(c) + " on row " + std::to_string(column.row));
            int a = addendValue(column.firstAddendText);
            int b = addendValue(column.secondAddendText);
            if (a < 0 || b < 0 || a > r.settings.problemRange || b > r.settings.problemRange)
                fail("column " + std::to_string(c) + " has the addends '" + column.firstAddendText + "' and '" +
                     column.secondAddendText + "'");
            else if (column.sum != a + b)
                fail("column " + std::to_string(c) + " has the sum " + std::to_string(column.sum) + " for " +
                     column.firstAddendText + " + " + column.secondAddendText);
        }
    }

    void fail(const std::string& what)
    {
        if (report_.failures.size() < keptFailures) {
            std::ostringstream line;
            line << "game " << report_.games << ", pass " << report_.passes << ": " << what;
            report_.failures.push_back(line.str());
        }
        host_.endAt(host_.nowMicros());
    }

    // --- The two players.

    // Whether the next pass reads the controls: it does not when it runs a
    // descent step, and a key typed for it would wait for the pass after.
    bool nextPassReadsControls(const flow::RunRecords& r) const
    {
        return r.game.tickCounter + 1 <= r.tables.descentDelay[r.settings.skillLevel];
    }

    void playPerfectly(const flow::RunRecords& r)
    {
        const play::GameState& g = r.game;
        if (r.settings.joystickControl != 0) {
            // Find the ship that carries the answer, lowest first, and fire under it.
            if (buttonHeld_) {
                buttonHeld_ = false;
                setJoystick(stickCount_, false);
                return;
            }
            // After a hit the loop entry chooses a new answer, after a crash
            // the next wave does: the answer seen now is about to change.
            const bool hit = g.hits != hitsSeenByPlayer_;
            hitsSeenByPlayer_ = g.hits;
            if (hit || lowestColumn(r, [](const play::ColumnState& c) { return c.row > 13; }) != 0)
                return;
            int target = lowestColumn(r, [&](const play::ColumnState& c) { return c.sum == g.answer; });
            if (target == 0)
                return;
            if (g.launcherColumn != target) {
                setJoystick(stickCountForColumn[target], false);
            } else if (nextPassReadsControls(r)) {
                buttonHeld_ = true;
                setJoystick(stickCount_, true);
            }
            return;
        }
        if (!nextPassReadsControls(r))
            return;
        // It lets the ships come down to its patience row, then goes for the
        // lowest one: moves under it, types its sum and fires.
        const int target = keyboardTarget(r);
        if (target == 0)
            return;
        const int sum = r.columns[target].sum;
        if (g.launcherColumn < target)
            type(pickOf({"l", "L", "d", "D", ">", ".", extendedKey(77)}));
        else if (g.launcherColumn > target)
            type(pickOf({"j", "J", "a", "A", "<", ",", extendedKey(75)}));
        else if (g.answer != sum)
            type(std::to_string(nextDigitFor(sum, g.answer, g.freshAnswer != 0)));
        else
            type(pickOf({" ", "i", "I", "w", "W"}));
    }

    // The column the keyboard player works on, 0 while it waits: it keeps its
    // target until another ship is lower, and picks among the lowest at random.
    int keyboardTarget(const flow::RunRecords& r)
    {
        int lowestRow = 0;
        for (int c = 1; c <= play::columnCount; ++c)
            lowestRow = std::max<int>(lowestRow, r.columns[c].row);
        if (lowestRow < patienceRow_)
            return 0;
        if (target_ == 0 || r.columns[target_].row < lowestRow) {
            std::vector<int> lowest;
            for (int c = 1; c <= play::columnCount; ++c) {
                if (r.columns[c].row == lowestRow)
                    lowest.push_back(c);
            }
            target_ = lowest[uniform(0, static_cast<int>(lowest.size()) - 1)];
        }
        return target_;
    }

    // The digit that brings the answer nearer to the sum, by the answer rules:
    // a fresh answer takes the digit; 1 followed by a digit makes 10..19; any
    // other digit starts over.
    static int nextDigitFor(int sum, int answer, bool fresh)
    {
        if (sum >= 10)
            return !fresh && answer == 1 ? sum - 10 : 1;
        return sum;
    }

    template <typename Wanted>
    static int lowestColumn(const flow::RunRecords& r, Wanted wanted)
    {
        int best = 0;
        for (int c = 1; c <= play::columnCount; ++c) {
            if (wanted(r.columns[c]) && (best == 0 || r.columns[c].row > r.columns[best].row))
                best = c;
        }
        return best;
    }

    void playRandomly()
    {
        if (records_.settings.joystickControl != 0) {
            if (uniform(0, 4) == 0)
                setJoystick(uniform(0, 700), buttonHeld_);
            if (uniform(0, 9) == 0) {
                buttonHeld_ = !buttonHeld_;
                setJoystick(stickCount_, buttonHeld_);
            }
        }
        if (uniform(0, 2) != 0)
            return;
        std::string k = keys_[uniform(0, static_cast<int>(keys_.size()) - 1)];
        // T ends the game: let it through seldom enough that games get played.
        if ((k == "T" || k == "t") && uniform(0, 49) != 0)
            return;
        type(k);
    }

    // --- Input through the host, at the current virtual time.

    void type(const std::string& keyText) { host_.typeKey(keyText, host_.nowMicros()); }

    void setJoystick(int count, bool buttonDown)
    {
        stickCount_ = count;
        host_.setJoystick(count, buttonDown);
    }

    std::string randomKeyBut(const std::string& excluded)
    {
        for (;;) {
            std::string k = keys_[uniform(0, static_cast<int>(keys_.size()) - 1)];
            if (k != excluded)
                return k;
        }
    }

    std::string pickOf(std::initializer_list<std::string> choices)
    {
        return *(choices.begin() + uniform(0, static_cast<int>(choices.size()) - 1));
    }

    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    HeadlessHost& host_;
    const flow::RunRecords& records_;
    SoakSettings settings_;
    std::mt19937 random_;
    std::vector<std::string> keys_;
    SoakReport report_;

    GamePlan plan_;
    bool inGame_ = false;
    bool menuTyped_ = false;
    bool buttonHeld_ = false;
    int stickCount_ = stickCountForColumn[3];
    std::int16_t hitsBefore_ = 0;
    std::int16_t missesBefore_ = 0;
    std::int16_t wavesBefore_ = 1;
    std::int16_t missesOfFirstPass_ = 0;
    int target_ = 0;       // of the keyboard player
    std::int16_t hitsSeenByPlayer_ = 0;
    int patienceRow_ = 1;  // the row a ship may reach before the keyboard player acts
    std::uintptr_t stackAtFirstPass_ = 0;
};

}  // namespace

SoakReport runSoak(const SoakSettings& settings, const std::filesystem::path& dataFolder)
{
    HeadlessHost host;
    machine::Machine machine(host, dataFolder);
    machine.seedRandom(static_cast<int>(settings.seed % 65536));
    flow::RunRecords records;
    SoakDriver driver(host, records, settings);
    try {
        flow::runProgram(machine, records, &driver);
    } catch (const machine::ProgramEnd& end) {
        driver.report().exitStatus = end.exitStatus;
    }
    SoakReport report = driver.report();
    if (report.exitStatus != 0 || host.reportShown())
        report.failures.push_back("the program ended with status " + std::to_string(report.exitStatus) +
                                  (host.reportShown() ? " and an error report" : ""));
    return report;
}

}  // namespace app

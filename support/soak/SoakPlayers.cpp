#include "soak/SoakPlayers.h"

#include <algorithm>
#include <array>

namespace soak {
namespace {

// A joystick count in the middle of each column's band (below 19, 19..53,
// 54..99, 100..138, 139..499), indexed by column 1..5.
constexpr std::array<int, 6> stickCountForColumn{0, 9, 36, 76, 119, 319};
constexpr int ctrlC = 3;
constexpr int cursorLeft = 75;
constexpr int cursorRight = 77;

std::vector<std::string> everyKeyButCtrlC()
{
    std::vector<std::string> keys;
    for (int code = 1; code <= 27; ++code) {
        if (code != ctrlC)
            keys.push_back(keyText(code));
    }
    for (int code = 32; code <= 126; ++code)
        keys.push_back(keyText(code));
    for (int scanCode : {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83})
        keys.push_back(extendedKeyText(scanCode));
    return keys;
}

// Whether the next pass reads the controls: it does not when it runs a
// descent step, and a key typed for it would wait for the pass after.
bool nextPassReadsControls(const play::GameRecords& r)
{
    return r.game.tickCounter + 1 <= play::descentDelay(r.tables, r.settings);
}

template <typename Wanted>
int lowestColumn(const play::GameRecords& r, Wanted wanted)
{
    int best = 0;
    for (int c = 1; c <= play::columnCount; ++c) {
        if (wanted(r.columns[c]) && (best == 0 || r.columns[c].row > r.columns[best].row))
            best = c;
    }
    return best;
}

// The digit that brings the answer nearer to the sum, by the answer rules: a
// fresh answer takes the digit; 1 followed by a digit makes 10..19; any other
// digit starts over.
int nextDigitFor(int sum, int answer, bool fresh)
{
    if (sum >= 10)
        return !fresh && answer == 1 ? sum - 10 : 1;
    return sum;
}

}  // namespace

std::string keyText(int code) { return std::string(1, static_cast<char>(code)); }
std::string extendedKeyText(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

SoakHands::SoakHands(machine::headless::HeadlessHost& host, std::uint32_t seed)
    : host_(host), random_(seed), keys_(everyKeyButCtrlC()), stickCount_(stickCountForColumn[3])
{
}

void SoakHands::type(const std::string& text) { host_.typeKey(text, host_.nowMicros()); }

void SoakHands::setStick(int count)
{
    stickCount_ = count;
    host_.setJoystick(stickCount_, buttonDown_);
}

void SoakHands::setButton(bool down)
{
    buttonDown_ = down;
    host_.setJoystick(stickCount_, buttonDown_);
}

std::string SoakHands::pick(std::initializer_list<std::string> choices)
{
    return *(choices.begin() + uniform(0, static_cast<int>(choices.size()) - 1));
}

std::string SoakHands::anyKey() { return keys_[uniform(0, static_cast<int>(keys_.size()) - 1)]; }

void PerfectPlayer::newGame(SoakHands& hands)
{
    target_ = 0;
    hitsSeen_ = 0;
    patienceRow_ = hands.uniform(1, 12);
}

void PerfectPlayer::afterPass(const play::GameRecords& records, SoakHands& hands)
{
    if (records.settings.joystickControl != 0)
        playJoystick(records, hands);
    else
        playKeyboard(records, hands);
}

void PerfectPlayer::playJoystick(const play::GameRecords& r, SoakHands& hands)
{
    const play::GameState& g = r.game;
    // One pass with the button down is one shot.
    if (hands.buttonDown()) {
        hands.setButton(false);
        return;
    }
    // The observer sees a pass before what follows it: after a hit the loop
    // entry chooses a new answer, after a crash the next wave does.
    const bool hit = g.hits != hitsSeen_;
    hitsSeen_ = g.hits;
    if (hit || lowestColumn(r, [](const play::ColumnState& c) { return c.row > 13; }) != 0)
        return;
    int target = lowestColumn(r, [&](const play::ColumnState& c) { return c.sum == g.answer; });
    if (target == 0)
        return;
    if (g.launcherColumn != target)
        hands.setStick(stickCountForColumn[target]);
    else if (nextPassReadsControls(r))
        hands.setButton(true);
}

void PerfectPlayer::playKeyboard(const play::GameRecords& r, SoakHands& hands)
{
    if (!nextPassReadsControls(r))
        return;
    const int target = keyboardTarget(r, hands);
    if (target == 0)
        return;
    const play::GameState& g = r.game;
    const int sum = r.columns[target].sum;
    if (g.launcherColumn < target)
        hands.type(hands.pick({"l", "L", "d", "D", ">", ".", extendedKeyText(cursorRight)}));
    else if (g.launcherColumn > target)
        hands.type(hands.pick({"j", "J", "a", "A", "<", ",", extendedKeyText(cursorLeft)}));
    else if (g.answer != sum)
        hands.type(std::to_string(nextDigitFor(sum, g.answer, g.freshAnswer != 0)));
    else
        hands.type(hands.pick({" ", "i", "I", "w", "W"}));
}

// The column to work on, 0 while it waits: it keeps its target until another
// ship is lower, and picks among the lowest at random.
int PerfectPlayer::keyboardTarget(const play::GameRecords& r, SoakHands& hands)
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
        target_ = lowest[hands.uniform(0, static_cast<int>(lowest.size()) - 1)];
    }
    return target_;
}

void RandomPlayer::afterPass(const play::GameRecords& records, SoakHands& hands)
{
    if (records.settings.joystickControl != 0) {
        if (hands.uniform(0, 4) == 0)
            hands.setStick(hands.uniform(0, 700));  // 500 and more: no column
        if (hands.uniform(0, 9) == 0)
            hands.setButton(!hands.buttonDown());
    }
    if (hands.uniform(0, 2) != 0)
        return;
    std::string key = hands.anyKey();
    if ((key == "T" || key == "t") && hands.uniform(0, 49) != 0)
        return;
    hands.type(key);
}

}  // namespace soak

/*
 * Tests the records after a pass against fixed ranges, the current settings and the values of the
 * pass before, and returns a text for each broken rule. The previous counts belong to one game and
 * newGame resets them; the totals and the stack mark run on over all games.
 */
#include "soak/SoakInvariants.h"

#include <algorithm>

namespace soak {
namespace {

// The letter O stands for zero. Other texts, among them the digit "0", "10" and an empty one, give
// -1, which check reports as a broken addend.
int addendValue(const std::string& text)
{
    if (text == "O")
        return 0;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9')
        return text[0] - '0';
    return -1;
}

std::string columnText(int c) { return "column " + std::to_string(c); }

}  // namespace

// Must come before a game's first check, or counters starting again from zero would be reported as
// going down. Waves start at 1, so the first wave is not counted as a crash.
void SoakInvariants::newGame()
{
    hitsBefore_ = 0;
    missesBefore_ = 0;
    wavesBefore_ = 1;
}

std::vector<std::string> SoakInvariants::check(const play::GameRecords& r, flow::ScreenId screen,
                                               std::uintptr_t stackMarker)
{
    std::vector<std::string> broken;
    // The stack grows down: a pass deeper than the first one means that
    // something recursed instead of returning to its loop.
    if (stackAtFirstPass_ == 0)
        stackAtFirstPass_ = stackMarker;
    else if (stackMarker < stackAtFirstPass_)
        broken.push_back("the stack is " + std::to_string(stackAtFirstPass_ - stackMarker) +
                         " bytes deeper than at the first pass");

    const play::GameState& g = r.game;
    if (screen != flow::ScreenId::Play)
        broken.push_back("a pass outside the play screen");
    if (g.launcherColumn < 1 || g.launcherColumn > 5)
        broken.push_back("launcher column " + std::to_string(g.launcherColumn));
    if (g.answer < 0 || g.answer > 19)
        broken.push_back("answer " + std::to_string(g.answer));
    if (g.waveCount < 1 || g.waveCount > 3)
        broken.push_back("wave " + std::to_string(g.waveCount));
    if (g.hits < hitsBefore_ || g.misses < missesBefore_)
        broken.push_back("hits or misses went down");
    // Only rises are added: hits going from 3 to 5 add 2, and a drop, already reported above,
    // leaves the totals alone.
    hits_ += std::max(0, g.hits - hitsBefore_);
    crashes_ += std::max(0, g.waveCount - wavesBefore_);
    hitsBefore_ = g.hits;
    missesBefore_ = g.misses;
    wavesBefore_ = g.waveCount;

    // The descent test leaves at most the delay; one control in the same pass
    // adds at most the larger move penalty.
    const int delay = play::descentDelay(r.tables, r.settings);
    const int penalty = std::max(r.tuning.keyboardPenalty, r.tuning.joystickPenalty);
    if (g.tickCounter < 0 || g.tickCounter > delay + penalty)
        broken.push_back("tickCounter " + std::to_string(g.tickCounter) + " with the descent delay " +
                         std::to_string(delay));

    // Columns count from 1, so entry 0 is not looked at.
    for (int c = 1; c <= play::columnCount; ++c) {
        const play::ColumnState& column = r.columns[c];
        if (column.row < 1 || column.row > 14)
            broken.push_back(columnText(c) + " on row " + std::to_string(column.row));
        // The sum is compared only when both addends are valid: "O" and "7" must come with 7.
        int a = addendValue(column.firstAddendText);
        int b = addendValue(column.secondAddendText);
        if (a < 0 || b < 0 || a > r.settings.problemRange || b > r.settings.problemRange)
            broken.push_back(columnText(c) + " has the addends '" + column.firstAddendText + "' and '" +
                             column.secondAddendText + "'");
        else if (column.sum != a + b)
            broken.push_back(columnText(c) + " has the sum " + std::to_string(column.sum) + " for " +
                             column.firstAddendText + " + " + column.secondAddendText);
    }
    // Empty when every rule held.
    return broken;
}

}  // namespace soak

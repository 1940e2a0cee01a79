#include "display/NumberDisplay.h"
#include "flow/Marker.h"
#include "machine/PcKeyTexts.h"
#include "flow/Screens.h"
#include "flow/WaitForKey.h"

namespace flow {

namespace {

constexpr int numberWidth = 5;

// A label, then the game's, the lowest and the highest value, 27 characters
// ending at column 33.
void printScoreRow(machine::Machine& machine, int row, std::string_view label, std::int16_t current,
                   std::int16_t low, std::int16_t high)
{
    using machine::NewLine;
    machine.setTextPosition(row, 7);
    machine.printText(label, NewLine::No);
    machine.printText(display::formatNumber(current, numberWidth), NewLine::No);
    machine.printText("   ", NewLine::No);
    machine.printText(display::formatNumber(low, numberWidth), NewLine::No);
    machine.printText("   ", NewLine::No);
    machine.printText(display::formatNumber(high, numberWidth), NewLine::No);
}

}  // namespace

void updateScoreRecords(ScoreRecords& scores, const play::GameState& game)
{
    if (scores.lowHits > game.hits)
        scores.lowHits = game.hits;
    if (scores.highHits < game.hits)
        scores.highHits = game.hits;
    if (scores.lowMisses > game.misses)
        scores.lowMisses = game.misses;
    if (scores.highMisses < game.misses)
        scores.highMisses = game.misses;
}

ScreenId scoreScreen(machine::Machine& machine, RunRecords& records)
{
    using machine::NewLine;
    machine.clearScreen();
    machine.setColors(0, 0);

    ScoreRecords& scores = records.scores;
    play::GameState& game = records.game;
    updateScoreRecords(scores, game);

    machine.setTextPosition(2, 13);
    machine.printText("VELLOQUINTARIX", NewLine::Yes);
    machine.setTextPosition(7, 12);
    machine.printText("RECORD YOUR SCORE", NewLine::Yes);
    machine.setTextPosition(11, 14);
    machine.printText("CURRENT   LOW    HIGH", NewLine::Yes);
    printScoreRow(machine, 14, "HITS  ", game.hits, scores.lowHits, scores.highHits);
    printScoreRow(machine, 16, "MISSES", game.misses, scores.lowMisses, scores.highMisses);

    machine.setTextPosition(21, 10);
    // Keys typed while the game ended or during the delay never start the next game.
    machine.flushKeys();
    // The game counts this delay as threeSecondDelayValue squared passes of a
    // busy loop; the machine times it as the three seconds it stands for.
    machine.scoreDelay();
    machine.flushKeys();
    machine.printText("PRESS ANY KEY TO PLAY", NewLine::Yes);
    drawMarker(machine);

    std::string key = waitForKeyOrButton(machine, records.settings);

    game.hits = 0;
    game.misses = 0;
    game.crashFlag = 0;
    game.roundRobinColumn = 0;

    // The colours stay; the next game's wave set-up clears the screen.
    return key == machine::keyText::ctrlP ? ScreenId::Options : ScreenId::Play;
}

}  // namespace flow

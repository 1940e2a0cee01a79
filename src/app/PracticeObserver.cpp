/*
 * Turns the passes of a replay into the games and per-sum tallies of a practice log. Each pass
 * goes through afterPass, which opens a game when none is going, notes the ships of a new wave,
 * and then books the shot or the ending the pass brought. The times at which ships appeared and
 * the time of the previous pass are kept between calls, so passes must come in the order played.
 * finish belongs after the last pass and closes a game still going.
 */
#include "app/PracticeObserver.h"

#include <optional>

#include "app/PracticeLogWriter.h"
#include "play/GameSetup.h"

namespace app {

namespace {

// Null when either addend text yields no addend, so callers test the pointer before they count
// anything.
FactTally* factOf(PracticeLog& log, const play::ColumnState& ship)
{
    auto a = addendOf(ship.firstAddendText), b = addendOf(ship.secondAddendText);
    return a && b ? &log.fact(*a, *b) : nullptr;
}

}  // namespace

PracticeObserver::PracticeObserver(PracticeLog& log, std::function<std::int64_t()> clock, std::string date,
                                   std::int64_t timeOfDayAtStartMicros)
    : log_(log), clock_(std::move(clock)), date_(std::move(date)), timeOfDayAtStart_(timeOfDayAtStartMicros)
{
}

void PracticeObserver::shipAppears(const play::ColumnState& ship, int column, std::int64_t now)
{
    appearedMicros_[static_cast<std::size_t>(column)] = now;
    if (FactTally* fact = factOf(log_, ship))
        ++fact->shown;
}

void PracticeObserver::beginGame(const play::GameRecords& records, std::int64_t now)
{
    inGame_ = true;
    // Without this reset, a game that opens on the wave number the last game ended on would not
    // have its ships noted.
    wave_ = 0;
    PracticeGame game;
    game.date = date_;
    game.startTimeOfDayMicros = timeOfDayAtStart_ + now;
    game.settings = records.settings;
    log_.games.push_back(game);
}

void PracticeObserver::endGame(const play::GameRecords& records, GameEnding ending)
{
    PracticeGame& game = log_.games.back();
    game.hits = records.game.hits;
    game.misses = records.game.misses;
    game.ending = ending;
    inGame_ = false;
}

void PracticeObserver::afterPass(const play::GameRecords& records, const play::PassView& pass)
{
    const std::int64_t now = clock_();
    if (!inGame_)
        beginGame(records, now);
    // The ships of a new wave were drawn just before its first pass; a shot
    // began when the pass before it ended.
    const bool firstOfWave = pass.gameBefore.waveCount != wave_;
    if (firstOfWave) {
        wave_ = pass.gameBefore.waveCount;
        for (int column = 1; column <= play::columnCount; ++column)
            shipAppears(pass.columnsBefore[static_cast<std::size_t>(column)], column, now);
    }
    // A shot is timed to the start of its pass. With a ship noted at 1,000,000, the previous pass
    // at 3,000,000 and this one at 3,400,000, a hit is booked as 2,000,000 micros.
    const std::int64_t passBegan = firstOfWave ? now : lastPassMicros_;
    lastPassMicros_ = now;
    lastGame_ = records.game;

    const int column = pass.gameBefore.launcherColumn;
    const auto at = static_cast<std::size_t>(column);
    switch (pass.result) {
    case play::PassResult::Hit:
        if (FactTally* fact = factOf(log_, pass.columnsBefore[at])) {
            ++fact->right;
            fact->rightShotMicros.push_back(passBegan - appearedMicros_[at]);
        }
        // Must follow the tally above: it overwrites the appearance time which the hit ship's
        // answer was measured from.
        shipAppears(records.columns[at], column, now);
        break;
    case play::PassResult::Miss:
        if (FactTally* fact = factOf(log_, pass.columnsBefore[at]))
            fact->wrongAnswers.push_back(records.game.answer);
        break;
    case play::PassResult::GameOver:
        // The run-time test comes first in a pass and leaves the tick
        // counter as it was; T is read after the tick has been counted.
        endGame(records, records.game.tickCounter == pass.gameBefore.tickCounter ? GameEnding::RunTimeOver
                                                                                 : GameEnding::EndedWithT);
        break;
    case play::PassResult::Leave: endGame(records, GameEnding::LeftProgram); break;
    case play::PassResult::Crash:
        if (records.game.waveCount >= play::wavesPerGame)
            endGame(records, GameEnding::ThirdCrash);
        break;
    case play::PassResult::Next: break;
    }
}

void PracticeObserver::finish()
{
    // Does nothing when no game is open, so a second call leaves the log as it is.
    if (!inGame_)
        return;
    PracticeGame& game = log_.games.back();
    game.hits = lastGame_.hits;
    game.misses = lastGame_.misses;
    game.ending = GameEnding::Unfinished;
    inGame_ = false;
}

}  // namespace app

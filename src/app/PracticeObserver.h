#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/PracticeLog.h"
#include "play/Play.h"

namespace app {

// Watches the passes of a replay, as the soak does, and keeps in the log each
// game, each ship shown and each shot: a shot counts for the problem of the
// ship it was fired at, in both control modes, with the answer it carried.
class PracticeObserver final : public play::PassObserver {
public:
    // clock: the session's time of the pass just run, read without asking
    // the host (which would change the replay).
    PracticeObserver(PracticeLog& log, std::function<std::int64_t()> clock, std::string date,
                     std::int64_t timeOfDayAtStartMicros);

    void afterPass(const play::GameRecords& records, const play::PassView& pass) override;
    // The journal has ended: a game still going is kept as unfinished.
    void finish();

private:
    void beginGame(const play::GameRecords& records, std::int64_t now);
    void endGame(const play::GameRecords& records, GameEnding ending);
    void shipAppears(const play::ColumnState& ship, int column, std::int64_t now);

    PracticeLog& log_;
    std::function<std::int64_t()> clock_;
    std::string date_;
    std::int64_t timeOfDayAtStart_;
    bool inGame_ = false;
    int wave_ = 0;
    std::int64_t lastPassMicros_ = 0;
    std::array<std::int64_t, play::columnCount + 1> appearedMicros_{};
    play::GameState lastGame_{};
};

}  // namespace app

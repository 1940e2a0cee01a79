#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace play {

// The game in progress. Lives for the whole run; every field starts at 0 and
// nothing resets the record as a whole (the answer carries over between games).
struct GameState {
    std::int16_t waveCount = 0;
    std::int16_t hits = 0;
    std::int16_t misses = 0;
    std::int16_t tickCounter = 0;
    std::int16_t crashFlag = 0;            // -1 from a crash until the next wave set-up
    std::int16_t launcherColumn = 0;       // 1..5
    std::int16_t drawnLauncherColumn = 0;  // 0: not drawn in this wave
    std::int16_t answer = 0;               // 0..19
    std::int16_t freshAnswer = 0;          // -1: the next digit starts a new answer
    std::int16_t pendingMissColumn = 0;    // 0: none
    std::int16_t roundRobinColumn = 0;     // 0..5; 0 starts again from column 1
    std::int16_t descendingColumn = 0;
    std::int16_t startMinute = 0;
    std::int16_t startSecond = 0;
    std::int16_t endMinute = 0;
    bool buttonUpSinceStart = false;  // joystick mode fires only once this is set
    bool operator==(const GameState&) const = default;
};

// One ship: its descent row and its problem. The addends are kept only as
// their texts (for drawing) and their sum (for comparing).
struct ColumnState {
    std::int16_t row = 0;  // 1..13 on the field, 14 right after a crash
    std::int16_t sum = 0;
    std::string firstAddendText;
    std::string secondAddendText;
    bool operator==(const ColumnState&) const = default;
};

inline constexpr int columnCount = 5;

// Indexed by column 1..5; entry 0 is unused.
using Columns = std::array<ColumnState, columnCount + 1>;

}  // namespace play

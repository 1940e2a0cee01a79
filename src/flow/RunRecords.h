#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "machine/PixelImage.h"
#include "play/GameState.h"

namespace flow {

// The settings the options menu changes; they start at their defaults on every run.
struct GameSettings {
    std::int16_t skillLevel = 7;      // 1..9, index into descentDelay
    std::int16_t problemRange = 9;    // 3, 6 or 9: largest addend
    std::int16_t runTimeMinutes = 2;  // 1..5
    std::int16_t joystickControl = 0; // -1: the joystick steers and fires
    bool operator==(const GameSettings&) const = default;
};

struct TuningValues {
    std::int16_t keyboardPenalty = 9;
    std::int16_t joystickPenalty = 10;
    std::int16_t soundFrequency = 938;
    std::int16_t shipToneDuration = 2;       // clock ticks
    std::int16_t crashToneDuration = 1;      // clock ticks
    std::int16_t crashToneGapDuration = 1500; // pause counts
    std::int16_t threeSecondDelayValue = 35;
    bool operator==(const TuningValues&) const = default;
};

// A 7x7 digit glyph: 14 bits a row, 7 rows, one word a row.
using Glyph = machine::PixelImage<9>;

// Constant tables built at start-up. Indexed as the game counts (from 1);
// entry 0 is unused.
struct GameTables {
    std::array<std::int16_t, 10> descentDelay{};  // skill 1..9
    std::array<std::int16_t, 15> rowY{};          // descent row 1..14
    std::array<std::int16_t, 6> columnX{};        // column 1..5
    std::array<std::int16_t, 22> starX{};         // star 1..21
    std::array<std::int16_t, 22> starY{};
    std::array<Glyph, 10> digitGlyphs{};          // digit 0..9
    Glyph blankGlyph{};
    std::string keyboardKeyMap;  // 42 characters
    std::string joystickKeyMap;  // 3 characters
};

// Integers of each image in IMAGES.DAT, in the order they are read.
inline constexpr std::size_t shipImageWords = 154;
inline constexpr std::size_t launcherImageWords = 186;
inline constexpr std::size_t explosionImageWords = 71;
inline constexpr std::size_t crashImageWords = 136;
inline constexpr std::size_t groundImageWords = 2223;
inline constexpr std::size_t cursorBlockWords = 16;
inline constexpr std::size_t scratchImageWords = 201;

struct ImageSet {
    machine::PixelImage<shipImageWords> shipImageA{};
    machine::PixelImage<shipImageWords> shipImageB{};
    machine::PixelImage<launcherImageWords> launcherImage{};
    machine::PixelImage<explosionImageWords> explosionImage{};
    machine::PixelImage<crashImageWords> crashImage{};
    machine::PixelImage<groundImageWords> groundImage{};
    machine::PixelImage<cursorBlockWords> cursorBlock{};    // the options menu's 9x9 marker
    machine::PixelImage<scratchImageWords> scratchImage{};  // 402 bytes, for eraseBox
};

// The lowest and highest hits and misses over the games of the run; the
// defaults are the first values, which the first game replaces.
struct ScoreRecords {
    std::int16_t lowHits = 1000;
    std::int16_t highHits = 0;
    std::int16_t lowMisses = 1000;
    std::int16_t highMisses = 0;
    bool operator==(const ScoreRecords&) const = default;
};

// The screen the program is on, for the script runner and the tests.
enum class ScreenId { Startup, Title, Options, Play, Score };

// Every record of the run, filled by start-up and living until the program ends.
struct RunRecords {
    GameSettings settings{};
    TuningValues tuning{};
    GameTables tables{};
    ImageSet images{};
    ScoreRecords scores{};
    play::GameState game{};
    play::Columns columns{};
    ScreenId screen = ScreenId::Startup;
};

}  // namespace flow

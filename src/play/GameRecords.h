#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "display/DigitGlyphs.h"
#include "machine/PixelImage.h"

namespace play {

// An addend is one digit: a problem range is the largest addend, 1..9.
inline constexpr int largestAddend = 9;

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

// Constant tables built at start-up. Indexed as the game counts (from 1);
// entry 0 is unused.
struct GameTables {
    std::array<std::int16_t, 10> descentDelay{};  // skill 1..9
    std::array<std::int16_t, 15> rowY{};          // descent row 1..14
    std::array<std::int16_t, 6> columnX{};        // column 1..5
    std::array<std::int16_t, 22> starX{};         // star 1..21
    std::array<std::int16_t, 22> starY{};
    display::DigitGlyphs glyphs{};
    std::string keyboardKeyMap;  // 42 characters
    std::string joystickKeyMap;  // 3 characters
};

// The images of IMAGES.DAT, in the order the file holds them, each with its
// fixed number of integers.
enum class StoredImage { ShipA, ShipB, Launcher, Explosion, Crash, Ground };
inline constexpr std::array<StoredImage, 6> imagesFileOrder{StoredImage::ShipA,     StoredImage::ShipB,
                                                            StoredImage::Launcher,  StoredImage::Explosion,
                                                            StoredImage::Crash,     StoredImage::Ground};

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

constexpr std::size_t storedImageWords(StoredImage image)
{
    switch (image) {
    case StoredImage::ShipA:
    case StoredImage::ShipB: return shipImageWords;
    case StoredImage::Launcher: return launcherImageWords;
    case StoredImage::Explosion: return explosionImageWords;
    case StoredImage::Crash: return crashImageWords;
    case StoredImage::Ground: return groundImageWords;
    }
    return 0;
}

// Where a stored image goes in the set: exactly as many words as the file holds for it.
machine::ImageBuffer storedImage(ImageSet& images, StoredImage image);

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

// Every record the game uses, filled by start-up and living until the program ends.
struct GameRecords {
    GameSettings settings{};
    TuningValues tuning{};
    GameTables tables{};
    ImageSet images{};
    GameState game{};
    Columns columns{};
};

// The passes between two descent steps at the chosen skill level.
inline std::int16_t descentDelay(const GameTables& tables, const GameSettings& settings)
{
    return tables.descentDelay[static_cast<std::size_t>(settings.skillLevel)];
}

}  // namespace play

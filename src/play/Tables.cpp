/*
 * Fills the key maps and the number tables of the game records. Positions and indexes count from 1
 * throughout, so KeyMap's position ranges and the users of columnX and rowY rely on the order set
 * here.
 */
#include "play/Tables.h"

#include <string>

#include "machine/FieldColumns.h"
#include "machine/PcKeyTexts.h"

namespace play {

namespace {

constexpr std::array<std::int16_t, 9> descentDelays{158, 142, 128, 112, 95, 80, 65, 50, 37};
constexpr std::array<std::int16_t, 21> starXs{2, 70, 144, 200, 246, 316, 2,   56,  121, 190, 253,
                                              318, 5, 66, 127, 197, 262, 316, 62, 200, 255};
constexpr std::array<std::int16_t, 21> starYs{3,  5,  0,  6,  0,  5,  31, 32, 33, 29, 31,
                                              29, 54, 55, 55, 55, 57, 60, 74, 73, 75};

// Copies a table counted from 1 into an array whose entry 0 stays unused.
template <typename T, std::size_t N, std::size_t M>
void fillFromOne(std::array<std::int16_t, M>& into, const std::array<T, N>& values)
{
    // A table whose length does not fit its array stops the build.
    static_assert(M == N + 1);
    for (std::size_t i = 0; i < N; ++i)
        into[i + 1] = static_cast<std::int16_t>(values[i]);
}

}  // namespace

void buildKeyMaps(GameTables& tables)
{
    using namespace machine::keyText;
    // The order must match keyboardPositions. The first 21 characters end at the comma, left takes
    // 22 and 23, right 30 and 31, so "7" lies at 39 and gives digit 39 - 32 = 7.
    tables.keyboardKeyMap = std::string("KkSsXxMmTtIiWw JjAa<,") + std::string(left) + "LlDd>." +
                            std::string(right) + "0123456789" + std::string(ctrlC);
    tables.joystickKeyMap = "Tt" + std::string(ctrlC);
}

void buildGameTables(GameTables& tables)
{
    fillFromOne(tables.descentDelay, descentDelays);
    // Rows lie 7 pixels apart: row 1 at y 1, row 2 at 8, row 3 at 15.
    for (std::size_t row = 1; row < tables.rowY.size(); ++row)
        tables.rowY[row] = static_cast<std::int16_t>(1 + 7 * (row - 1));
    fillFromOne(tables.columnX, machine::fieldColumnX);
    display::buildDigitGlyphs(tables.glyphs);
    fillFromOne(tables.starX, starXs);
    fillFromOne(tables.starY, starYs);
}

}  // namespace play

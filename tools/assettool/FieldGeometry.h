#pragma once

#include <array>

namespace assettool {

// Where the game puts things on its play field, for pictures that show it.
inline constexpr std::array<int, 5> columnX = {6, 71, 136, 201, 266};
inline constexpr std::array<std::array<int, 2>, 21> starPositions = {{
    {2, 3},    {70, 5},   {144, 0},  {200, 6},  {246, 0},  {316, 5},  {2, 31},
    {56, 32},  {121, 33}, {190, 29}, {253, 31}, {318, 29}, {5, 54},   {66, 55},
    {127, 55}, {197, 55}, {262, 57}, {316, 60}, {62, 74},  {200, 73}, {255, 75},
}};
constexpr int rowY(int row) { return 1 + 7 * (row - 1); }

// Offsets from a ship's or the launcher's column x and from a ship's top y.
inline constexpr int firstAddendDX = 13;
inline constexpr int secondAddendDX = 30;
inline constexpr int addendDY = 8;
inline constexpr int launcherDX = -1;
inline constexpr int launcherY = 114;
inline constexpr int answerDX = 17;
inline constexpr int answerY = 131;
inline constexpr int laserDX = 24;
inline constexpr int laserBottomY = 113;
inline constexpr int laserTopDY = 19;
inline constexpr int explosionDX = 13;
inline constexpr int explosionDY = 1;

inline constexpr std::array<int, 2> groundPosition = {3, 143};
inline constexpr std::array<int, 2> hitCounterPosition = {72, 163};
inline constexpr std::array<int, 2> missCounterPosition = {264, 163};

}  // namespace assettool

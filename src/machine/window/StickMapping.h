#pragma once

#include <array>

#include "machine/Host.h"

namespace machine::window {

// The game turns the joystick count into a column with fixed bands (counts
// below 19, 19..53, 54..99, 100..138, 139..499). A modern stick gives each
// band a fifth of its travel, so that every column is as easy to reach.
inline constexpr std::array<int, 6> joystickBandEdges = {
    1, joystickColumnThresholds[0], joystickColumnThresholds[1], joystickColumnThresholds[2],
    joystickColumnThresholds[3], joystickSilent};

// The count for a stick axis of -32768 (left) .. 32767 (right).
int joystickCountForAxis(int axis);

// The band (column 1..5) a count falls in, 0 for none: a host wakes a game
// that sleeps through idle passes when the stick crosses into another band.
int joystickBandOf(int count);

// The middle count of a column's band (1..5): 9, 36, 76, 119, 319.
int joystickCountForColumn(int column);

// The column 1..5 that a pointer at screen x selects: the one whose launcher
// box it points above, the gaps between boxes split evenly; left or right of
// the screen, the outer columns.
int columnForScreenX(double x);

}  // namespace machine::window

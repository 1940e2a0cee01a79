#pragma once

#include <array>

namespace machine {

// The x of the playing field's five columns, from the left: where the game
// draws each column's ships and launcher, and where a window host's pointer
// picks a column.
inline constexpr std::array<int, 5> fieldColumnX = {6, 71, 136, 201, 266};

// The launcher's box runs from one pixel left of its column's x to 49 pixels
// right of it: 51 pixels wide.
inline constexpr int launcherBoxLeftDx = -1;
inline constexpr int launcherBoxRightDx = 49;

}  // namespace machine

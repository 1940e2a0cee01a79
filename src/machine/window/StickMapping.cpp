/*
 * Converts between stick axis, joystick count, column and pointer position; the count conversions
 * all read the same band edges, so they agree on where a column begins.
 */
#include "machine/window/StickMapping.h"

#include <algorithm>
#include <cstdint>

#include "machine/FieldColumns.h"

namespace machine::window {

int joystickCountForAxis(int axis)
{
    const std::int64_t travel = std::clamp(axis, -32768, 32767) + 32768;  // 0..65535
    const std::int64_t scaled = travel * 5;
    // Axis 0 gives travel 32768 and scaled 163840, so band 2 with 32768 left over: halfway from 54
    // to 100, count 77.
    const auto band = static_cast<std::size_t>(scaled / 65536);
    const std::int64_t within = scaled % 65536;
    const int low = joystickBandEdges[band];
    const int high = joystickBandEdges[band + 1];
    return low + static_cast<int>(within * (high - low) / 65536);
}

int joystickBandOf(int count)
{
    int band = 0;
    for (int edge : joystickBandEdges)
        if (count >= edge)
            ++band;
    // Count 60 has reached the edges 1, 19 and 54, so band 3; a count that reaches the last edge
    // too is in none.
    return band < static_cast<int>(joystickBandEdges.size()) ? band : 0;
}

int joystickCountForColumn(int column)
{
    const auto band = static_cast<std::size_t>(std::clamp(column, 1, 5) - 1);
    return (joystickBandEdges[band] + joystickBandEdges[band + 1] - 1) / 2;
}

int columnForScreenX(double x)
{
    int column = 1;
    for (std::size_t i = 1; i < fieldColumnX.size(); ++i) {
        // Between the right edge of box i-1 and the left edge of box i.
        const double split =
            (fieldColumnX[i - 1] + launcherBoxRightDx + fieldColumnX[i] + launcherBoxLeftDx) / 2.0;
        if (x > split)
            column = static_cast<int>(i) + 1;
    }
    return column;
}

}  // namespace machine::window

#pragma once

#include "machine/Machine.h"

namespace flow {

// The 9x9 block of colour 3 beside the prompt of the score screen and of the
// options menu; the menu also uses a capture of it to invert its values.
inline constexpr int markerLeft = 39;
inline constexpr int markerTop = 160;
inline constexpr int markerRight = 47;
inline constexpr int markerBottom = 168;
inline constexpr int markerColour = 3;

inline void drawMarker(machine::Machine& machine)
{
    machine.fillBox(markerLeft, markerTop, markerRight, markerBottom, markerColour);
}

}  // namespace flow

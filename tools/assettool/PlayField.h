#pragma once

#include "assettool/Assets.h"
#include "machine/Screen.h"

namespace assettool {

// A play field as the game shows it in the middle of a wave, composed from the
// art: the ground strip, the stars, five ships at several heights with their
// problems, the launcher with an answer and a shot on its way, and both
// counters. For looking at the art where it is used; shown in colours (0, 1).
machine::Screen composePlayField(const Assets& assets);

}  // namespace assettool

#pragma once

#include "machine/Machine.h"
#include "play/GameRecords.h"
#include "play/PlayGeometry.h"

namespace play {

// Clears the box to colour 0 by drawing a capture of it back onto it with
// exclusive-or. scratchImage keeps the former content until the next call,
// which is how a descending ship is carried one row down.
void eraseBox(machine::Machine& machine, ImageSet& images, const Box& box);

}  // namespace play

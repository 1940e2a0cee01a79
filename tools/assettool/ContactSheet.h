#pragma once

#include <array>

#include "assettool/ArtGrid.h"
#include "assettool/ImageSlots.h"
#include "machine/Screen.h"

namespace assettool {

// The six images side by side on one screen, each under its name and marked at
// its corners, for review in the play colours (0, 1).
machine::Screen composeContactSheet(const std::array<Art, imageSlots.size()>& images);

}  // namespace assettool

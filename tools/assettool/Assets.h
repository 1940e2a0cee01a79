#pragma once

#include <array>
#include <filesystem>

#include "assettool/ArtGrid.h"
#include "assettool/ImageSlots.h"

namespace assettool {

// Every art source of the game, read from the assets folder.
struct Assets {
    std::array<Art, imageSlots.size()> images;

    const Art& image(Slot slot) const { return images[slotIndex(slot)]; }
};

Assets loadAssets(const std::filesystem::path& folder);

}  // namespace assettool

/*
 * Loads the picture file of each entry in imageSlots, keeping the pictures in that order.
 */
#include "assettool/Assets.h"

namespace assettool {

Assets loadAssets(const std::filesystem::path& folder)
{
    Assets assets;
    for (std::size_t i = 0; i < imageSlots.size(); ++i)
        assets.images[i] = loadArt(folder / imageSlots[i].artFile);
    return assets;
}

}  // namespace assettool

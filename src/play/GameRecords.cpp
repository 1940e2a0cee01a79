/*
 * Picks the member of the image set that belongs to each stored image; a value outside the
 * enumeration falls through to a default-constructed buffer.
 */
#include "play/GameRecords.h"

namespace play {

machine::ImageBuffer storedImage(ImageSet& images, StoredImage image)
{
    switch (image) {
    case StoredImage::ShipA: return images.shipImageA;
    case StoredImage::ShipB: return images.shipImageB;
    case StoredImage::Launcher: return images.launcherImage;
    case StoredImage::Explosion: return images.explosionImage;
    case StoredImage::Crash: return images.crashImage;
    case StoredImage::Ground: return images.groundImage;
    }
    return {};
}

}  // namespace play

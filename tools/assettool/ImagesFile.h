#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assettool/ArtGrid.h"
#include "assettool/ImageSlots.h"

namespace assettool {

// The six images as the game holds them: each exactly its fixed number of integers.
using ImageWordSet = std::array<std::vector<std::int16_t>, imageSlots.size()>;

// The six art pictures packed into their slots.
ImageWordSet packImages(const std::array<Art, imageSlots.size()>& art);

// IMAGES.DAT: every integer on a line of its own, each line ended by CR LF.
std::string imagesFileText(const ImageWordSet& images);

// Reads an IMAGES.DAT into the six slots the way the game reads it. Throws an
// AssetError where the game would stop with an error.
ImageWordSet readImagesFile(std::string_view text);

}  // namespace assettool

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

// Reads the integers of an IMAGES.DAT back into the six slots: decimal
// integers separated by blanks, commas or line ends, as this tool writes them.
// Throws an AssetError when the text is not such a list or ends too early.
ImageWordSet readImagesFile(std::string_view text);

}  // namespace assettool

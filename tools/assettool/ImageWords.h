#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "assettool/ArtGrid.h"
#include "machine/PixelImage.h"

namespace assettool {

// The art packed as a PixelImage of exactly `words` integers, padded with 0.
// Throws an AssetError naming `name` when the art needs more words than that.
std::vector<std::int16_t> packImage(const Art& art, std::size_t words, std::string_view name);

// The pixels of a PixelImage as its first two words give its size. Throws an
// AssetError when they are negative or ask for more bytes than the words hold.
Art unpackImage(machine::ImageView image, std::string_view name);

}  // namespace assettool

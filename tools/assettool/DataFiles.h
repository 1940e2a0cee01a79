#pragma once

#include <filesystem>

#include "assettool/Assets.h"

namespace assettool {

inline constexpr const char* imagesFileName = "IMAGES.DAT";

// Writes the three picture files and IMAGES.DAT into the folder, creating it.
// Each file is written under a temporary name and then renamed, so that an
// interrupted build never leaves half a file for the game to read.
void writeDataFiles(const Assets& assets, const std::filesystem::path& folder);

}  // namespace assettool

#pragma once

#include <array>
#include <string_view>

#include "assettool/Assets.h"
#include "machine/Screen.h"

namespace assettool {

// The colours the game shows its three pictures in: white background, palette 0
// (index 0 white, 1 light green, 2 light red, 3 yellow).
inline constexpr machine::Colors pictureColours{15, 0};

// The two pictures shown while the game loads, and the title picture.
machine::Screen composeFirstLoadingPicture(const Assets& assets);
machine::Screen composeSecondLoadingPicture(const Assets& assets);
machine::Screen composeTitlePicture(const Assets& assets);

struct PictureFile {
    std::string_view fileName;
    machine::Screen (*compose)(const Assets&);
};

inline constexpr std::array<PictureFile, 3> pictureFiles = {{
    {"QUELB1.SCR", composeFirstLoadingPicture},
    {"QUELB2.SCR", composeSecondLoadingPicture},
    {"QUELB3.SCR", composeTitlePicture},
}};

}  // namespace assettool

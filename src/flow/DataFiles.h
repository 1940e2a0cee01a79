#pragma once

#include <array>
#include <string_view>

namespace flow {

// The files the game reads from its data folder.
inline constexpr std::string_view firstLoadingPicture = "QUELB1.SCR";
inline constexpr std::string_view secondLoadingPicture = "QUELB2.SCR";
inline constexpr std::string_view titlePicture = "QUELB3.SCR";
inline constexpr std::string_view imagesFile = "IMAGES.DAT";
inline constexpr std::array<std::string_view, 4> dataFileNames = {firstLoadingPicture, secondLoadingPicture,
                                                                  titlePicture, imagesFile};

}  // namespace flow

#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>
#include <cstdint>

#include "machine/Screen.h"

namespace machine {

// A picture of 8-bit RGB pixels, row by row, as a PNG; empty if libpng failed.
std::string rgbPng(const std::vector<std::uint8_t>& rgb, int width, int height);

// The screen as a 320x200 PNG in the colours given; empty if libpng failed.
std::string screenPng(const Screen& screen, Colors colors);

// Writes the screen's PNG as the file, whole or not at all: a failure leaves
// the file that was there as it was (machine/OutputFile.h) and says why
// ("No space left on device"). A file among the inputs is refused.
bool writeScreenPng(const Screen& screen, Colors colors, const std::filesystem::path& file,
                    std::span<const std::filesystem::path> inputs, std::string& why);
bool writeScreenPng(const Screen& screen, Colors colors, const std::filesystem::path& file);

}  // namespace machine

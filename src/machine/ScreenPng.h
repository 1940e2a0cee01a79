#pragma once

#include <filesystem>

#include "machine/Screen.h"

namespace machine {

// Writes the screen as a 320x200 PNG in the colours given. Returns false when
// the file could not be written to its end and closed; a partial file is removed.
bool writeScreenPng(const Screen& screen, Colors colors, const std::filesystem::path& file);

}  // namespace machine

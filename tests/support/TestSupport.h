#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "machine/Machine.h"

namespace testsupport {

// Writes the screen as a PNG in the colours in force, for looking at what a test drew.
void writeScreenPng(const machine::Machine& machine, const std::filesystem::path& file);

// True when text cell (row, column) shows the character as the font draws it:
// glyph pixels colour 3, the rest of the cell colour 0.
bool cellShows(const machine::Screen& screen, int row, int column, unsigned char code);

// Runs the write under a file-size limit of so many bytes, with writes past it
// failing rather than ending the process (as the game has it).
bool underFileSizeLimit(std::uint64_t limitBytes, const std::function<bool()>& write);

// A fresh empty folder below the system's temporary folder.
std::filesystem::path makeTempFolder();

}  // namespace testsupport

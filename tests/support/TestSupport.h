#pragma once

#include <filesystem>
#include <string>

#include "machine/Machine.h"

namespace testsupport {

// Writes the screen as a PNG in the colours in force, for looking at what a test drew.
void writeScreenPng(const machine::Machine& machine, const std::filesystem::path& file);

// True when text cell (row, column) shows the character as the font draws it:
// glyph pixels colour 3, the rest of the cell colour 0.
bool cellShows(const machine::Screen& screen, int row, int column, unsigned char code);

// A fresh empty folder below the system's temporary folder.
std::filesystem::path makeTempFolder();

}  // namespace testsupport

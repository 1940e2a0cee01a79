#pragma once

#include <filesystem>
#include <string>

#include "machine/Machine.h"

namespace testsupport {

// Writes the screen as a PNG in the colours in force, for looking at what a test drew.
void writeScreenPng(const machine::Machine& machine, const std::filesystem::path& file);

// A fresh empty folder below the system's temporary folder.
std::filesystem::path makeTempFolder();

}  // namespace testsupport

#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "machine/Screen.h"

namespace machine::sdl {

// "velloquintarix-YYYY-MM-DD-HH-MM-SS.png" for the local time given; the
// second and later shots of one second get "-2", "-3", ... before ".png".
std::string screenshotFileName(const std::tm& localTime, int sequence);

// The first of those names that no file in the folder has yet, so that a
// screenshot never replaces another one.
std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime);

// F12: writes the screen as a 320x200 PNG in the colours given into the
// current folder, named with the local date and time, and says on standard
// error where it went, or why it could not be written.
void saveScreenshot(const Screen& screen, Colors colors);

}  // namespace machine::sdl

/*
 * Names a PNG after the local time, probes the current folder for the first variant of that name
 * not yet taken, writes the screen there and tells the user the outcome.
 */
#include "machine/sdl/Screenshot.h"

#include <cstdio>
#include <system_error>

#include "machine/LocalTime.h"
#include "machine/ScreenPng.h"
#include "machine/UserMessage.h"

namespace machine::sdl {

namespace {

// More shots than this in one second would need a very fast finger.
constexpr int maxShotsPerSecond = 1000;

}  // namespace

std::string screenshotFileName(const std::tm& localTime, int sequence)
{
    char stamp[32];
    // A four-digit year makes 19 characters and the terminator, well within the 32.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &localTime);
    std::string name = std::string("velloquintarix-") + stamp;
    if (sequence > 1)
        name += "-" + std::to_string(sequence);
    return name + ".png";
}

std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, const std::tm& localTime)
{
    std::filesystem::path path;
    for (int sequence = 1; sequence <= maxShotsPerSecond; ++sequence) {
        path = folder / screenshotFileName(localTime, sequence);
        std::error_code error;
        // exists() also returns false when the check itself fails, so only a false without an
        // error counts as a free name.
        if (!std::filesystem::exists(path, error) && !error)
            break;
    }
    return path;
}

void saveScreenshot(const Screen& screen, Colors colors)
{
    const std::tm local = localTime(std::time(nullptr));
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    // The failed call leaves an empty path; "." still means the current folder and keeps the path
    // in the message readable.
    if (error)
        folder = ".";
    const std::filesystem::path path = freeScreenshotPath(folder, local);
    if (writeScreenPng(screen, colors, path))
        tellUser("screenshot saved as " + path.string());
    else
        tellUser("screenshot not saved: " + path.string() + " could not be written");
}

}  // namespace machine::sdl

/*
 * Builds the window title by appending optional parts to a fixed name, PAUSED coming last.
 */
#include "machine/window/WindowTitle.h"

namespace machine::window {

std::string windowTitle(std::string_view words, bool paused)
{
    std::string title = "VELLOQUINTARIX";
    if (!words.empty())
        title += " - " + std::string(words);
    if (paused)
        title += " - PAUSED";
    return title;
}

}  // namespace machine::window

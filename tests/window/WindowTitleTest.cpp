/*
 * Checks that the window title joins the game's name, the words for its activity and the pause
 * mark with dashes, and that empty words leave no stray dash.
 */
#include <gtest/gtest.h>

#include "machine/window/WindowTitle.h"

namespace {

TEST(WindowTitle, NamesTheGameThenWhatItIsDoingThenThePause)
{
    const struct {
        const char* words;
        bool paused;
        const char* title;
    } cases[] = {
        {"", false, "VELLOQUINTARIX"},
        {"", true, "VELLOQUINTARIX - PAUSED"},
        {"REPLAY", false, "VELLOQUINTARIX - REPLAY"},
        {"REPLAY", true, "VELLOQUINTARIX - REPLAY - PAUSED"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machine::window::windowTitle(c.words, c.paused), c.title);
}

}  // namespace

#pragma once

#include <string>
#include <string_view>

namespace machine::window {

// The window's title: the game's name, then the words its host was given
// ("REPLAY", "RECORDING FAILED"), then PAUSED while the Pause key holds it.
std::string windowTitle(std::string_view words, bool paused);

}  // namespace machine::window

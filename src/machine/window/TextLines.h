#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace machine::window {

// The text broken at its blanks into lines of at most `width` characters
// (UTF-8 sequences count as one), joined by '\n'; a word longer than a line
// (a long path) keeps a line of its own, whole.
std::string textInLines(std::string_view text, std::size_t width);

}  // namespace machine::window

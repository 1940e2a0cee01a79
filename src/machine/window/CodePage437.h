#pragma once

#include <optional>

namespace machine::window {

// The byte of the PC's code page (437) for a Unicode character above ASCII,
// or nothing when the PC had no such character. A table of the code page's
// upper half: the C library's converter (iconv) would bring the tables of
// every code page it knows into the web page, many times the game's size.
std::optional<char> codePage437Byte(char32_t character);

}  // namespace machine::window

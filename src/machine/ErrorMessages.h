#pragma once

#include <string_view>

namespace machine {

// The messages with which a Machine operation refuses its arguments or its data.
namespace errors {
inline constexpr std::string_view illegalFunctionCall = "Illegal function call";
inline constexpr std::string_view fileNotFound = "File not found";
inline constexpr std::string_view badFileMode = "Bad file mode";
inline constexpr std::string_view inputPastEnd = "Input past end";
inline constexpr std::string_view overflow = "Overflow";
// A data file that cannot be read to its end (a failing disk, a pulled stick),
// and a file too large for the memory there is.
inline constexpr std::string_view deviceIoError = "Device I/O error";
inline constexpr std::string_view outOfMemory = "Out of memory";
}  // namespace errors

}  // namespace machine

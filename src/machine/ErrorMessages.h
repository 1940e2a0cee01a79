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
}  // namespace errors

}  // namespace machine

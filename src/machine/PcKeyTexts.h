#pragma once

#include <string>
#include <string_view>

namespace machine {

// The PC's key texts, as the hosts deliver them, scripts name them and the
// game's key maps hold them: one character, or code 0 followed by the scan
// code of a key without a character.
namespace scanCode {
inline constexpr int f1 = 59;  // F2 to F10 follow it: 60..68
inline constexpr int home = 71;
inline constexpr int up = 72;
inline constexpr int pageUp = 73;
inline constexpr int left = 75;
inline constexpr int keypad5 = 76;  // without Num Lock
inline constexpr int right = 77;
inline constexpr int end = 79;
inline constexpr int down = 80;
inline constexpr int pageDown = 81;
inline constexpr int insert = 82;
inline constexpr int del = 83;
}  // namespace scanCode

inline std::string extendedKeyText(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

namespace keyText {
inline constexpr std::string_view up{"\0H", 2};
inline constexpr std::string_view down{"\0P", 2};
inline constexpr std::string_view left{"\0K", 2};
inline constexpr std::string_view right{"\0M", 2};
static_assert(up[1] == scanCode::up && down[1] == scanCode::down && left[1] == scanCode::left &&
              right[1] == scanCode::right);

inline constexpr std::string_view enter{"\r"};
inline constexpr std::string_view escape{"\x1b"};
inline constexpr std::string_view backspace{"\b"};
inline constexpr std::string_view tab{"\t"};
// Ctrl-C, which is also how Ctrl-Break reaches the game, and Ctrl-P.
inline constexpr std::string_view ctrlC{"\x03"};
inline constexpr std::string_view ctrlP{"\x10"};
}  // namespace keyText

}  // namespace machine

#pragma once

#include <optional>
#include <string_view>

#include "practice/log/PracticeSession.h"

// The practice log: what the game showed and what the child did, one line an
// event, as text (docs/PRACTICE.md).
namespace app::practicelog {

// The first line of a session: the name, a space and the version.
inline constexpr std::string_view magic = "velloquintarix practice";
// The version written now. A reader keeps reading every version up to it.
inline constexpr int version = 1;

inline constexpr std::string_view programWord = "program";
inline constexpr std::string_view playerWord = "player";
inline constexpr std::string_view sessionWord = "session";
inline constexpr std::string_view startWord = "start";

inline constexpr std::string_view gameWord = "game";
inline constexpr std::string_view waveWord = "wave";
inline constexpr std::string_view shipWord = "ship";
inline constexpr std::string_view standWord = "at";
inline constexpr std::string_view hitWord = "hit";
inline constexpr std::string_view missWord = "miss";
inline constexpr std::string_view answerSetWord = "set";
inline constexpr std::string_view pauseWord = "pause";
inline constexpr std::string_view endWord = "end";
// The program has ended: nothing follows in this session.
inline constexpr std::string_view closeWord = "bye";

inline constexpr std::string_view keyboardWord = "keys";
inline constexpr std::string_view joystickWord = "stick";

// The word of a game's ending on its end line; Unfinished has none.
std::string_view endingWord(GameEnding ending);
std::optional<GameEnding> endingOfWord(std::string_view word);

}  // namespace app::practicelog

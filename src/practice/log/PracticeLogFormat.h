#pragma once

#include <cstddef>
#include <cstdint>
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

// What a session can hold; a line past it is refused as a bad line, so that
// no sum of a report overflows and no file makes it hold what it need not.
// A header's value (the player's name, the program, the id): the page reads
// a session's header within its first 2000 bytes.
inline constexpr std::size_t longestHeaderValue = 500;
// An event's time, and all the pauses of a session together: 1000 days.
inline constexpr std::int64_t longestSessionMs = 1000LL * 24 * 60 * 60 * 1000;

// No practice log was written before the format came to be, in December
// 2026: a session dated earlier was dated by a clock set wrong.
inline constexpr std::string_view firstSessionsDate = "2026-12-01";

inline constexpr std::string_view keyboardWord = "keys";
inline constexpr std::string_view joystickWord = "stick";

// The word of a game's ending on its end line; Unfinished has none.
std::string_view endingWord(GameEnding ending);
std::optional<GameEnding> endingOfWord(std::string_view word);

}  // namespace app::practicelog

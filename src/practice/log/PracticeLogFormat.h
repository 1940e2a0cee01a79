#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "practice/log/PracticeSession.h"

// The practice log: what the game showed and what the child did, one line an
// event, as text (docs/PRACTICE.md). Its words, their numbers and the ranges
// of those are written here once, for the writer and the reader both.
namespace app::practicelog {

// The first line of a session: the name, a space and the version.
inline constexpr std::string_view magic = "velloquintarix practice";
// The version written now. A reader keeps reading every version up to it.
inline constexpr int version = 2;

inline constexpr std::string_view programWord = "program";
inline constexpr std::string_view playerWord = "player";
inline constexpr std::string_view sessionWord = "session";
inline constexpr std::string_view startWord = "start";
inline constexpr std::string_view utcWord = "utc";  // since version 2
// The header's lines after the first, in the order written. A reader takes
// them in any order up to the first event, and leaves any other line there.
inline constexpr std::array<std::string_view, 5> headerWords{programWord, playerWord, sessionWord, startWord, utcWord};

// The program has ended: nothing follows in this session.
inline constexpr std::string_view closeWord = "bye";

// What a session can hold; a line past it is refused as a bad line, so that
// no sum of a report overflows and no file makes it hold what it need not.
// A header's value (the player's name, the program, the id): far more than
// a name typed by a person (the page's field takes 60 characters).
inline constexpr std::size_t longestHeaderValue = 500;
// An event's time, and all the pauses of a session together: 1000 days.
inline constexpr std::int64_t longestSessionMs = 1000LL * 24 * 60 * 60 * 1000;

// No practice log was written before the format came to be, in December
// 2026: a session dated earlier was dated by a clock set wrong.
inline constexpr std::string_view firstSessionsDate = "2026-12-01";

// A number of an event and the values it may take.
struct NumberField {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// An event's line after its time: the word, then its numbers, then (for
// some) a word of their own: the game's control, the shot's "set", how the
// game ended. `since` is the first version of the format that has it.
struct EventFormat {
    std::string_view word;
    PracticeEventKind kind;
    int since = 1;
    bool inGameOnly = true;                 // only between a game's start and its end
    std::array<NumberField, 3> numbers{};   // the first `count` of them
    std::size_t count = 0;
    std::string_view needs;                 // what a line that does not read lacks
};

// Every event's format; hit and miss are both shots.
std::span<const EventFormat> eventFormats();
const EventFormat* eventFormatOf(std::string_view word);

inline constexpr std::string_view keyboardWord = "keys";
inline constexpr std::string_view joystickWord = "stick";
inline constexpr std::string_view answerSetWord = "set";
// An answer key's word: a digit as typed, or the answer stepped one up or down.
inline constexpr char stepUpWord = 'K';
inline constexpr char stepDownWord = 'X';

// The word of a game's ending on its end line; Unfinished has none.
std::string_view endingWord(GameEnding ending);
std::optional<GameEnding> endingOfWord(std::string_view word);

// The event's line after its time, without the line's end.
std::string eventText(const PracticeEvent& event);

// The event of a line's words after its time, as the format says; the
// reason when they do not read (the word known and its line in a game).
std::optional<std::string> readEventWords(const EventFormat& format, std::span<const std::string_view> words,
                                          PracticeEvent& event);

}  // namespace app::practicelog

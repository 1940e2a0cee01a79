#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/Host.h"

// The journal of a session: every answer the host gave the Machine, in the
// order the Machine asked, as plain text one event a line (docs/JOURNAL.md).
namespace machine::journal {

// The first line: the form and its version. A reader reads every version up
// to its own: version 1 named neither the frame check nor the player.
inline constexpr std::string_view magicWords = "velloquintarix journal";
inline constexpr int journalVersion = 2;
inline constexpr std::string_view magicLine = "velloquintarix journal 2";

// The check of a frame that a screen line holds. Journals of version 1 were
// recorded with either and do not say which: the first screen line tells.
enum class FrameCheck {
    Fnv1a,    // FNV-1a over every pixel, byte by byte (the first journals)
    Words64,  // eight pixels at a time, a multiply and a shift each
};
inline constexpr FrameCheck currentFrameCheck = FrameCheck::Words64;
inline constexpr std::array<FrameCheck, 2> frameChecks{FrameCheck::Fnv1a, FrameCheck::Words64};
std::string_view frameCheckName(FrameCheck check);
std::optional<FrameCheck> frameCheckOfName(std::string_view name);

// The questions and calls of the Machine to its host that a line can stand
// for. Each has a neutral answer that the journal leaves out: a clock that
// has not moved, the same refresh period, stick count and button state as
// the last time, a wait or pump that brought no input, a frame or tone or
// report that needs no word.
enum class Question { Time, Refresh, Stick, Button, Pump, Wait, Screen, Report, Tone };
inline constexpr int questionCount = 9;

// The first word of a line of that question.
std::string_view questionWord(Question question);
std::optional<Question> questionOfWord(std::string_view word);

// The answers of the quiet questions so far; a line changes one of them,
// and a call without a line gets it again. Both sides start from these.
struct LastAnswers {
    std::int64_t time = 0;  // the host's clock
    std::int64_t refresh = 0;
    int stick = joystickSilent;
    bool button = false;
};

// The word that ends a line when the host ended the program at that call
// (the window was closed), followed by the exit status it gave.
inline constexpr std::string_view closedWord = "closed";
// The last line: the program's exit status and the hash of its final screen.
inline constexpr std::string_view endWord = "end";
// In a pump or wait line: Ctrl-Break (a key text has at most two bytes).
inline constexpr std::string_view breakWord = "break";

// What came from the outside before the first question: the header.
struct JournalHeader {
    int version = journalVersion;        // of the form
    std::string program;                 // the version that recorded it
    std::optional<FrameCheck> check = currentFrameCheck;  // nullopt: not named (version 1)
    std::string player;                  // whose session it is (may be empty)
    std::string session;                 // the session's id, as its practice log has it (version 1: none)
    std::string utcStart;                // YYYY-MM-DD HH:MM:SS.mmm, the start in UTC (version 1: none)
    std::string date;                    // YYYY-MM-DD, local, when recording began
    std::int64_t timeOfDayAtStartMicros = 0;
    struct DataFile {
        std::string name;
        std::optional<std::uint64_t> hash;  // nullopt: missing when recorded
        bool operator==(const DataFile&) const = default;
    };
    std::vector<DataFile> dataFiles;
    std::optional<int> seed;  // a seed given on the command line
    bool traced = false;      // the host handed the Machine a trace (more clock readings)
    bool operator==(const JournalHeader&) const = default;
};

// The header's lines, the magic line first, each ended by a newline.
std::string headerText(const JournalHeader& header);

// A key text as one token: printable ASCII but the backslash as it is, any
// other byte as \xHH. Never empty, never a space, never "break".
void appendKeyToken(std::string& line, std::string_view keyText);
// The key text of a token; nullopt when the token is not one appendKeyToken makes.
std::optional<std::string> keyOfToken(std::string_view token);

// The check of a frame that a screen line holds: a hash of its pixels and
// colours, as it is taken once a second on both sides.
std::uint64_t frameCheck(const Screen& screen, Colors colors, FrameCheck check = currentFrameCheck);

// Sixteen lower-case hex digits.
void appendHash(std::string& line, std::uint64_t hash);
std::optional<std::uint64_t> hashOfText(std::string_view text);

}  // namespace machine::journal

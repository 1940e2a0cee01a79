#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Text that came from outside the program (a player's name as a person typed
// it, a session's id from a file) on its way into a terminal, a spreadsheet,
// XML or a file name. Nothing here changes what is kept: the logs hold the
// name as it was typed.

// One UTF-8 character at text[i]: its code point and its length in bytes, or
// length 0 when the bytes there are not a well-formed character (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate).
struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 0;
};
Utf8Character utf8At(std::string_view text, std::size_t i);

// The text as it may be shown: control characters (C0, DEL, C1), the marks
// that reorder a line or break it (bidirectional overrides and isolates, the
// line and paragraph separators), the byte order mark and the noncharacters
// XML refuses, as "\x1b" or "\u202e"; an invalid byte as "\xff". What comes
// out is well-formed UTF-8 that no terminal acts on and XML accepts.
std::string shownText(std::string_view text);

// The columns a terminal gives shown text: two for wide (East Asian)
// characters and emoji, none for the marks that combine with the character
// before, one for the rest. A small table, not all of Unicode's, as the page
// compiles this code too and has no Unicode library.
std::size_t displayWidth(std::string_view shown);
// The text with blanks after it, or before it when rightAligned, to width columns.
std::string padded(std::string_view shown, std::size_t width, bool rightAligned = false);

// The sign at the start of a CSV file by which spreadsheets take it as UTF-8.
inline constexpr std::string_view csvUtf8Sign = "\xEF\xBB\xBF";
// One CSV cell (RFC 4180): a text a spreadsheet would take as a formula
// (starting with =, +, -, @, a tab or a carriage return) gets a ' before it,
// as spreadsheets themselves write such text; a number stays a number. The
// cell is quoted where needed.
std::string csvCell(std::string_view cell);

// A list in one cell: "3 + 4; 5 + 2", so that items holding blanks stay apart.
inline constexpr std::string_view listSeparator = "; ";
std::string joinedList(const std::vector<std::string>& items);

// A name as part of a file name: letters, digits, blanks, '-', '_' and
// printable non-ASCII characters as they are (UTF-8 kept, as every file
// system of ours allows it), every other byte and '%' itself as %XX. Two
// names never give the same part, and no name climbs out of its folder or
// hides. A very long name is cut and given its hash, within a file system's
// 255 bytes; the empty name is "%".
std::string fileNamePart(std::string_view name);

// The escaping that file and folder names share: at each place of `name`,
// `keptLength` says how many bytes stand as they are (0: the byte is written
// as %XX); a part longer than 200 bytes is cut at a character's boundary and
// given the name's hash; the empty name is "%".
std::string escapedNamePart(std::string_view name,
                            const std::function<std::size_t(std::string_view name, std::size_t at)>& keptLength);

// Letters, digits, blanks, '-' and '_': what every name keeps as it is.
bool plainNameByte(unsigned char c);

// The file to write next among files of one run: `wanted` itself, or while
// it is one of `written` under another spelling (a file system that folds
// case or normalises Unicode), "name-2.ext", "name-3.ext"... so that no
// file of the run replaces another. The file returned joins `written`.
std::filesystem::path freshFile(const std::filesystem::path& wanted, std::vector<std::filesystem::path>& written);

}  // namespace app

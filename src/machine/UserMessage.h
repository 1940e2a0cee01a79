#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace machine {

inline constexpr std::string_view programName = "velloquintarix";

// A message for the person at the terminal as one line: the program's name,
// the text with its line breaks and tabs as blanks and any other control
// character (a file name may hold them) as '?', and a new line.
std::string messageLine(std::string_view text);

// Writes messageLine(text) to standard error in one piece.
void tellUser(std::string_view text);

// While one lives, tellUser on this thread writes nothing: for a program run
// only to see what it does (a journal replayed for a report), whose reports
// were the recorded session's, not news for the person at the terminal.
class QuietUser {
public:
    QuietUser();
    ~QuietUser();
    QuietUser(const QuietUser&) = delete;
    QuietUser& operator=(const QuietUser&) = delete;

private:
    bool wasQuiet_;
};

// A file or folder as a message names it: absolute, without "." steps or a
// separator at the end, so that the user can find it from anywhere.
std::string shownPath(const std::filesystem::path& path);

}  // namespace machine

/*
 * Formats messages as single lines and writes them to standard error, unless a QuietUser is alive
 * on the calling thread.
 */
#include "machine/UserMessage.h"

#include <cstdio>
#include <system_error>

namespace machine {

std::string messageLine(std::string_view text)
{
    std::string line{programName};
    line += ": ";
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == '\t')
            line += ' ';
        else
            line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    }
    line += '\n';
    return line;
}

namespace {

thread_local bool quiet = false;

}  // namespace

QuietUser::QuietUser() : wasQuiet_(quiet)
{
    quiet = true;
}

QuietUser::~QuietUser()
{
    // Restoring the earlier value lets QuietUsers nest.
    quiet = wasQuiet_;
}

void tellUser(std::string_view text)
{
    if (quiet)
        return;
    const std::string line = messageLine(text);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::string shownPath(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::filesystem::path shown = (error ? path : absolute).lexically_normal();
    // "/a/b/" has an empty file name, so its parent "/a/b" is shown; a bare root stays as it is.
    if (!shown.has_filename() && shown.has_parent_path() && shown != shown.root_path())
        shown = shown.parent_path();
    return shown.string();
}

}  // namespace machine

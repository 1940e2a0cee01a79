/*
 * Reads a named file whole into a string, or turns the read's error into one message line and
 * returns nothing.
 */
#include "app/UserFile.h"

#include <cstring>

#include "machine/FileBytes.h"
#include "machine/UserMessage.h"

namespace app {

std::optional<std::string> readUserFile(const std::string& file, std::string_view what, const std::string& shown,
                                        std::ostream& err, std::string_view opening)
{
    machine::FileBytes bytes = machine::readFileStart(file, SIZE_MAX, opening);
    if (bytes.error == machine::ReadError::None)
        return std::string(bytes.bytes.begin(), bytes.bytes.end());
    const std::string noun(what);
    // Errors other than these two are all reported as lack of memory, so a new ReadError value
    // needs its own branch here.
    std::string why = bytes.error == machine::ReadError::CannotOpen ? "cannot open the " + noun
                      : bytes.error == machine::ReadError::Failed   ? "cannot read the " + noun
                                                                    : "the " + noun + " is too large for the memory there is";
    // Zero means there is no system reason to append.
    if (bytes.systemError != 0)
        why += std::string(": ") + std::strerror(bytes.systemError);
    err << machine::messageLine(shown + ": " + why);
    return std::nullopt;
}

}  // namespace app

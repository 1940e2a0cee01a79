#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace app {

// The whole of a file the user named (a script, a journal) as text, or
// nothing after one line on err that says why: "SHOWN: cannot open the WHAT:
// reason", "cannot read", or too large for the memory.
std::optional<std::string> readUserFile(const std::string& file, std::string_view what, const std::string& shown,
                                        std::ostream& err);

}  // namespace app

#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace app {

// The whole of a file the user named (a script, a journal) as text, or
// nothing after one line on err that says why: "SHOWN: cannot open the WHAT:
// reason", "cannot read", or too large for the memory.
// With `opening`, a file that does not begin so is read no further than its
// first bytes (machine::readFileStart).
std::optional<std::string> readUserFile(const std::string& file, std::string_view what, const std::string& shown,
                                        std::ostream& err, std::string_view opening = {});

}  // namespace app

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the address of the game's web page asks for: ?seed=N&volume=N&mute=1
// as the command line's options, and the probe for the test driver (test=1)
// and the benchmarks' trace (trace=1). Names and values are percent-decoded
// as browsers encode them (%31 is "1", + a space). A name given again
// replaces what it said before: a link can be changed by adding to its end.
// Other parameters are left alone: a link may carry its own.
struct PageQuery {
    std::vector<std::string> arguments;  // for parseCommandLine, each option once
    bool test = false;
    bool trace = false;
};

// From location.search, with or without its "?".
PageQuery parsePageQuery(std::string_view search);

// The command line's complaint about those arguments in the address's words:
// "volume", not "--volume", and the user's text quoted in it cut to a
// length that a page can show.
std::string pageQueryError(std::string_view commandLineError);

}  // namespace app

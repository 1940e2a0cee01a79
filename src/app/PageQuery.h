#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the address of the game's web page asks for: ?seed=N&volume=N&mute=1
// as the command line's options, and the probe for the test driver (test=1)
// and the benchmarks' trace (trace=1). Other parameters are left alone: a
// link may carry its own.
struct PageQuery {
    std::vector<std::string> arguments;  // for parseCommandLine
    bool test = false;
    bool trace = false;
};

// From location.search, with or without its "?".
PageQuery parsePageQuery(std::string_view search);

}  // namespace app

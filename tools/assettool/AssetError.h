#pragma once

#include <stdexcept>

namespace assettool {

// A fault in an art source or a data file; the message names the file and,
// where it can, the line.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace assettool

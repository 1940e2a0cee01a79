#pragma once

namespace machine {

// The exit status after an error report: a data file missing or damaged, no
// window, an output that could not be written.
inline constexpr int exitAfterError = 1;

// Thrown to end the program from any depth; main catches it and returns the status.
struct ProgramEnd {
    int exitStatus = 0;
};

}  // namespace machine

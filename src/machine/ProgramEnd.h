#pragma once

namespace machine {

// Thrown to end the program from any depth; main catches it and returns the status.
struct ProgramEnd {
    int exitStatus = 0;
};

}  // namespace machine

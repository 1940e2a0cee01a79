#pragma once

#include <string>

#include "practice/log/PracticeLogWriter.h"

namespace app {

// The practice log of a session as it is played: for whom, and where its
// lines go (the keeper of sessions, which stores them).
struct PracticeKeeping {
    std::string player;
    PracticeSink sink;
};

}  // namespace app

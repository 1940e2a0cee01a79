#pragma once

#include <filesystem>
#include <string>

#include "practice/log/PracticeLogWriter.h"

namespace app {

// The practice log of a session as it is played: for whom, and where its
// lines go (the keeper of sessions, which stores them), and the file they
// are kept in (none on the page), which no output of the run may replace.
struct PracticeKeeping {
    std::string player;
    PracticeSink sink;
    std::filesystem::path file{};
    bool onlyPlayed = false;  // a session without a game is not kept
};

}  // namespace app

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/PracticeLogWriter.h"
#include "machine/ClockWatch.h"

namespace app {

// The practice log of a session as it is played: for whom, and where its
// lines go (the keeper of sessions, which stores them).
struct PracticeKeeping {
    std::string player;
    PracticeSink sink;
};

// The writer for a session that has just begun on the host the game runs
// on, with the seed given on the command line. Its clock is the game's own
// readings, so that a replay of the session's journal writes the same times.
std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::ClockWatch& gameHost,
                                                    std::optional<int> seed);

}  // namespace app

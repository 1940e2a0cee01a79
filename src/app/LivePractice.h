#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/PracticeLogWriter.h"
#include "machine/Host.h"

namespace app {

// The practice log of a session as it is played: for whom, and where its
// lines go (the keeper of sessions, which stores them).
struct PracticeKeeping {
    std::string player;
    PracticeSink sink;
};

// The writer for a session that has just begun on the host, with the seed
// given on the command line. Its clock is the host's, read at each pass: the
// real host, never a recording of it, whose journal would take the readings.
std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::Host& host,
                                                    std::optional<int> seed);

}  // namespace app

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "machine/ClockWatch.h"
#include "practice/log/PracticeKeeping.h"
#include "practice/log/PracticeLogWriter.h"

namespace app {

// The writer for a session that has just begun on the host the game runs
// on, with the seed given on the command line. Its clock is the game's own
// readings, so that a replay of the session's journal writes the same times.
std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::ClockWatch& gameHost,
                                                    std::optional<int> seed);

}  // namespace app

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "machine/Host.h"
#include "practice/log/PracticeKeeping.h"
#include "practice/log/PracticeLogWriter.h"

namespace app {

// The writer for a session that has just begun on the host, with the seed
// given on the command line. Its clock is the host's, read at each pass: the
// real host, never a recording of it, whose journal would take the readings.
std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::Host& host,
                                                    std::optional<int> seed);

}  // namespace app

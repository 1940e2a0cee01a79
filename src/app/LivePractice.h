#pragma once

#include <memory>
#include <optional>
#include <string>

#include "machine/ClockWatch.h"
#include "practice/log/PracticeKeeping.h"
#include "practice/log/PracticeLogWriter.h"

namespace app {

class SessionRecording;

// The writer for a session that has just begun on the host the game runs
// on, recorded or not. Its clock is the game's own readings, and its id and
// start in UTC the journal's, so that a replay of the session's journal
// writes the same log.
std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::ClockWatch& gameHost,
                                                    const SessionRecording* recording);

}  // namespace app

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "machine/Host.h"

namespace app {

class SessionRecording;
struct PracticeKeeping;

// The game on a host until the program ends: start-up, then the loop of
// screens, with the random seed given or the one the clock makes, and the
// advice for a missing data file (Machine's). With a recording, the game hears
// the host through it, and the journal's last line is written at the end.
// With practice keeping, the session's practice log goes to its sink as the
// game is played, and the window's title says whose it is. Returns the
// program's exit status.
int runGame(machine::Host& host, const std::filesystem::path& dataFolder, std::optional<std::uint16_t> seed,
            const std::string& missingFileAdvice = {}, SessionRecording* recording = nullptr,
            const PracticeKeeping* practice = nullptr);

}  // namespace app

#pragma once

#include <memory>
#include <optional>
#include <string>

#include <ostream>
#include <string_view>

#include "machine/Host.h"
#include "practice/log/PracticeKeeping.h"
#include "practice/log/PracticeLogWriter.h"
#include "practice/store/KeptPractice.h"

namespace app {

// The window's title while the session's practice goes unkept.
inline constexpr std::string_view practiceNotKeptTitleWords = "PRACTICE NOT KEPT";

// keepSession for a game on the host: a session that cannot be kept, from
// its start or later (a full disk), is said in the window's title too, as a
// failed recording is, for a player who started the game from the menu and
// sees no standard error.
std::optional<KeptSession> keepSessionOn(machine::Host& host, const std::optional<std::string>& player,
                                         std::ostream& err);

// The writer for a session that has just begun on the host, with the seed
// given on the command line. Its clock is the host's, read at each pass: the
// real host, never a recording of it, whose journal would take the readings.
std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::Host& host,
                                                    std::optional<int> seed);

}  // namespace app

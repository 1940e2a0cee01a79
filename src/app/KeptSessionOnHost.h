#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "machine/Host.h"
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

}  // namespace app

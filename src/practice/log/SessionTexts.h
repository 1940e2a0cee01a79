#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/log/PracticeLogReader.h"
#include "practice/log/SessionIdentity.h"

namespace app {

// A session of a log as its own text, with what a keeper of sessions needs
// to know of it without reading it again: for the page, which keeps each
// session as a text of its own.
struct SessionText {
    std::string lines;
    SessionIdentity identity;
    std::size_t events = 0;
    bool hasGame = false;  // a game began: worth keeping
    std::string leftOut;   // a session of a later version: kept, but left out of the report, and why
};

struct SessionTexts {
    std::vector<SessionText> sessions;  // those before the error
    std::optional<PracticeLogError> error;
};
SessionTexts sessionTextsOf(std::string_view log);

// Of texts one after another, each a session's (as the page keeps them),
// the places of those to keep, each session once by the one rule
// (keepEachSessionOnce): of two saves, the longer, the earlier when as long.
// A text that does not read as one session is kept: it is no save of another.
std::vector<std::size_t> sessionsKeptOnce(std::string_view texts);

// The key a session is kept under: its player, its id, and its opening when
// it has one, so that two players' sessions never take one place.
std::string sessionKey(const SessionIdentity& identity);

// The name of a file of exported sessions, of the player (or "all") and
// the local date YYYYMMDD: every byte but letters, digits, '-' and '_' is
// '_', one for each run of them.
std::string exportFileName(std::string_view who, std::string_view date);

// The same as JSON, for the page: {"sessions": [{"lines", "player", "id",
// "key", "hasGame"}...], "error": {"line", "why"} or null}, and [N, ...].
// Only sessions of one id can be saves of one session.
std::string sessionTextsJson(const SessionTexts& texts);
std::string placesJson(const std::vector<std::size_t>& places);

}  // namespace app

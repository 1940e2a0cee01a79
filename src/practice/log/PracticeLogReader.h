#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "practice/log/PracticeSession.h"

namespace app {

// Where a practice log does not read: the line (from 1) and why.
struct PracticeLogError {
    int line = 0;
    std::string why;
};

// A session of a later version of the format than this reader's: left out
// alone, and named (its player and id, when its header has the lines of
// today's), where it begins (its line, from 1).
struct LaterVersionSession {
    int line = 0;
    int version = 0;
    std::string player, id;
    std::string why;
    std::string_view lines;  // its text, while the bytes read are there (none in PracticeLogRead)
};
// "session ID of PLAYER: why", as the views name it.
std::string laterSessionName(const LaterVersionSession& later);
using LaterSession = std::function<void(const LaterVersionSession&)>;

// Whether the bytes begin as a practice log does (rather than a journal).
bool isPracticeLog(std::string_view bytes);

// Reads the sessions of a practice log, one or many one after another, in
// any version of the format up to this program's, handing each to `take` as
// soon as it is whole, so that a large file needs the memory of one session.
// A last line without its line end (a write that never finished) is left
// out, as is a session whose header was cut off so. A session of a later
// version goes to `later` instead, and the reading goes on past it. Returns
// the first line that does not read; the sessions before it have been
// handed on.
std::optional<PracticeLogError> readPracticeLog(std::string_view bytes,
                                                const std::function<void(PracticeSession&&)>& take,
                                                const LaterSession& later = {});

// A first look, for ordering many sessions before reading them: each session
// with its header and only its first `events` events kept, how many it has,
// and its lines (which readPracticeLog reads as the session in full). Every
// line is read all the same, so a fault anywhere shows now.
using ScannedSession = std::function<void(PracticeSession&&, std::size_t events, std::string_view lines)>;
std::optional<PracticeLogError> scanPracticeLog(std::string_view bytes, std::size_t events, const ScannedSession& take,
                                                const LaterSession& later = {});

struct PracticeLogRead {
    std::vector<PracticeSession> sessions;
    std::vector<LaterVersionSession> leftOut;
    std::optional<PracticeLogError> error;
};
PracticeLogRead readPracticeLog(std::string_view bytes);

}  // namespace app

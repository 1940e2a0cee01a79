#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "machine/Host.h"

namespace app {

// Exit status of a journal that cannot be read or does not fit.
inline constexpr int exitJournalMisfit = 3;

struct ReplayStreams {
    std::ostream& out;  // the state dump at the end
    std::ostream& err;  // why a journal does not fit, or where it was cut short
};

// Plays the journal back, headless in virtual time or (with a window) at the
// recorded pace, and prints the state dump where it ends. Returns 0, or
// exitJournalMisfit with where and why on err.
int runReplay(const std::string& journalFile, const std::filesystem::path& dataFolder, machine::Host* window,
              ReplayStreams streams);

}  // namespace app

#pragma once

#include <filesystem>
#include <functional>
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

// Opens the window a replay is shown in, once the journal is open and its
// header read; nullptr when none opens (said on standard error).
using ReplayWindow = std::function<machine::Host*()>;

// Plays the journal ("-": the standard input) back, headless in virtual time
// or, given a window to open, in it at the recorded pace, and prints the
// state dump where it ends. Returns 0, or exitJournalMisfit with where and
// why on err (with the advice when the data files are not the journal's),
// or 1 when the window or the output failed.
int runReplay(const std::string& journalFile, const std::filesystem::path& dataFolder, ReplayStreams streams,
              const ReplayWindow& openWindow = {}, const std::string& dataAdvice = {});

}  // namespace app

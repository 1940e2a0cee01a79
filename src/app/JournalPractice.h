#pragma once

#include <filesystem>
#include <string>

#include "app/JournalReplay.h"

namespace app {

struct JournalPracticeLog {
    std::string text;  // the practice log, as if written while it was played
    JournalReplay::End end = JournalReplay::End::Finished;
    int stopLine = 0;  // where the replay stopped
    bool gameUnfinished = false;  // a game was going on when it stopped short
};

// Replays a journal headless, whatever version of the program recorded it,
// and writes the practice log of its session for the player (by default the
// one the journal names). The program's
// own reports of the session (a "*Break*") are not repeated on the terminal.
// Throws machine::journal::JournalMisfit where the journal does not fit.
// The advice follows the reason when the data files are not the journal's.
JournalPracticeLog journalPracticeLog(machine::journal::JournalReader& journal, const std::filesystem::path& dataFolder,
                                      const std::string& player = {}, std::string_view dataAdvice = {});

}  // namespace app

#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

namespace app {

struct PracticeKeeping;

struct ScriptStreams {
    std::istream& in;   // the script when its file is "-"
    std::ostream& out;  // the lines of `dump`
    std::ostream& err;  // lines of the script that cannot be read, snapshots that fail
};

// Runs the real program on the headless host in virtual time, driven by the
// script of options.scriptFile. Returns the exit status: 0 at the end of the
// script (or when the program ends itself), 1 after an error report, 2 when the
// script cannot be read (nothing runs then). The advice follows the name of a
// missing data file on standard error (Machine's missingFileAdvice). With
// practice keeping, the session's practice log goes to its sink as it runs.
int runScript(const Options& options, const std::filesystem::path& dataFolder, const std::string& missingFileAdvice);
int runScript(const Options& options, const std::filesystem::path& dataFolder, ScriptStreams streams,
              const std::string& missingFileAdvice = {}, const PracticeKeeping* practice = nullptr);

}  // namespace app

#pragma once

#include <filesystem>
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

struct ScriptStreams {
    std::istream& in;   // the script when its file is "-"
    std::ostream& out;  // the lines of `dump`
    std::ostream& err;  // lines of the script that cannot be read, snapshots that fail
};

// Runs the real program on the headless host in virtual time, driven by the
// script of options.scriptFile. Returns the exit status: 0 at the end of the
// script (or when the program ends itself), 1 after an error report, 2 when the
// script cannot be read (nothing runs then).
int runScript(const Options& options, const std::filesystem::path& dataFolder);
int runScript(const Options& options, const std::filesystem::path& dataFolder, ScriptStreams streams);

}  // namespace app

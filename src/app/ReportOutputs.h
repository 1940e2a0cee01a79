#pragma once

#include <string>

#include "practice/report/ReportRequest.h"

namespace app {

// Why the report's files cannot be written where the command line names
// them, before anything is read or written; empty when they can. Two
// outputs naming one file (under any names) are a bad command line, said in
// `clash`; a folder that is not there or is no folder, in `place`.
struct OutputsProblem {
    std::string clash;
    std::string place;
};
OutputsProblem reportOutputsProblem(const ReportRequest& request);

}  // namespace app

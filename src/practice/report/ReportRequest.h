#pragma once

#include <optional>
#include <string>
#include <vector>

#include "practice/tally/PracticeTally.h"

namespace app {

struct ReportRequest {
    std::vector<std::string> files;  // practice logs and journals
    bool csv = false;
    std::optional<std::string> csvDir;     // one CSV file a table
    std::optional<std::string> chartFile;  // the table of sums as a PNG
    std::optional<std::string> svgFile;    // and as an SVG drawing
    int chartScale = 2;
    std::optional<std::string> htmlFile;
    ReportOptions options;
    SessionFilter filter;
    std::string dataAdvice;                // after the reason when the data files are not a journal's
};

}  // namespace app

#pragma once

#include <string>
#include <vector>

#include "practice/report/ClassSummary.h"

namespace app {

// A child's sums fluent at the end of each week as a small line: the weeks
// across, 0 to the sums in range up, each week's figure by its point.
std::string progressLineSvg(const std::vector<WeekPoint>& weeks, int sumsInRange);

}  // namespace app

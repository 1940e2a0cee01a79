#pragma once

#include <string_view>

namespace machine {

// Whether the text is a day of the calendar written YYYY-MM-DD, as the
// journal's and the practice log's headers and --since write dates.
bool isCalendarDate(std::string_view text);

}  // namespace machine

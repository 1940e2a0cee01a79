/*
 * Checks the shape of the text first, ten characters with dashes and digits in their places, so
 * that wholeNumber's answers can be dereferenced unchecked and handed to the calendar.
 */
#include "machine/CalendarDate.h"

#include <chrono>

#include "machine/WholeNumber.h"

namespace machine {

bool isCalendarDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    auto number = [&](std::size_t at, std::size_t length) { return *wholeNumber<unsigned>(text.substr(at, length)); };
    const std::chrono::year_month_day day{std::chrono::year{static_cast<int>(number(0, 4))},
                                          std::chrono::month{number(5, 2)}, std::chrono::day{number(8, 2)}};
    // ok() knows month lengths and leap years: 2023-02-29 fails, 2024-02-29 passes.
    return day.ok();
}

}  // namespace machine

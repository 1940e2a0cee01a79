#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

namespace machine {

// The whole number that the text is in full, within low..high; nothing for
// any other text. The readers of the command line, the journal and the
// practice log share it.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text, Number low = std::numeric_limits<Number>::min(),
                                  Number high = std::numeric_limits<Number>::max())
{
    Number value{};
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(text.data(), last, value);
    if (text.empty() || error != std::errc{} || end != last || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace machine

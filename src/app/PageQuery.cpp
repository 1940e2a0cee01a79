#include "app/PageQuery.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace app {

namespace {

// How much of the user's own text a message quotes.
constexpr std::size_t quotedLimit = 40;

// "1", "true", "yes" or nothing at all switch a flag on; "0" and the rest leave it off.
bool flagOn(std::string_view value) { return value.empty() || value == "1" || value == "true" || value == "yes"; }

// The byte of the two hex digits at text's start, if they are two hex digits.
std::optional<char> hexByte(std::string_view text)
{
    unsigned value = 0;
    const char* end = text.data() + std::min<std::size_t>(text.size(), 2);
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (error != std::errc{} || stop != text.data() + 2)
        return std::nullopt;
    return static_cast<char>(value);
}

// As a form's field: %XX is the byte XX, + a space; a % without two hex
// digits stays as it is.
std::string percentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (auto byte = text[i] == '%' ? hexByte(text.substr(i + 1)) : std::nullopt) {
            decoded += *byte;
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

}  // namespace

PageQuery parsePageQuery(std::string_view search)
{
    std::optional<std::string> seed, volume;
    bool mute = false;
    PageQuery query;
    if (search.starts_with('?'))
        search.remove_prefix(1);
    while (!search.empty()) {
        const std::size_t amp = search.find('&');
        const std::string_view pair = search.substr(0, amp);
        search = amp == std::string_view::npos ? std::string_view{} : search.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string name = percentDecoded(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string{} : percentDecoded(pair.substr(eq + 1));
        if (name == "seed")
            seed = value;
        else if (name == "volume")
            volume = value;
        else if (name == "mute")
            mute = flagOn(value);
        else if (name == "test")
            query.test = flagOn(value);
        else if (name == "trace")
            query.trace = flagOn(value);
    }
    if (seed)
        query.arguments.push_back("--seed=" + *seed);
    if (volume)
        query.arguments.push_back("--volume=" + *volume);
    if (mute)
        query.arguments.emplace_back("--mute");
    return query;
}

std::string pageQueryError(std::string_view commandLineError)
{
    std::string error(commandLineError);
    if (error.starts_with("--"))
        error.erase(0, 2);
    const std::size_t open = error.find('\'');
    const std::size_t close = error.rfind('\'');
    if (open != std::string::npos && close > open && close - open - 1 > quotedLimit) {
        // Cut where a character begins, so that the page shows no broken one.
        std::size_t cut = open + 1 + quotedLimit;
        while (cut > open + 1 && (static_cast<unsigned char>(error[cut]) & 0xC0) == 0x80)
            --cut;
        error.replace(cut, close - cut, "…");
    }
    return error;
}

}  // namespace app

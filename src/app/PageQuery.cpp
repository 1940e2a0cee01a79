#include "app/PageQuery.h"

namespace app {

namespace {

// "1", "true", "yes" or nothing at all switch a flag on; "0" and the rest leave it off.
bool flagOn(std::string_view value) { return value.empty() || value == "1" || value == "true" || value == "yes"; }

}  // namespace

PageQuery parsePageQuery(std::string_view search)
{
    PageQuery query;
    if (search.starts_with('?'))
        search.remove_prefix(1);
    while (!search.empty()) {
        const std::size_t amp = search.find('&');
        const std::string_view pair = search.substr(0, amp);
        search = amp == std::string_view::npos ? std::string_view{} : search.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string_view name = pair.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        if (name == "seed" || name == "volume")
            query.arguments.push_back("--" + std::string(name) + "=" + std::string(value));
        else if (name == "mute" && flagOn(value))
            query.arguments.emplace_back("--mute");
        else if (name == "test")
            query.test = flagOn(value);
        else if (name == "trace")
            query.trace = flagOn(value);
    }
    return query;
}

}  // namespace app

/*
 * Starts keeping a session and has a failure, at once or later, shown by the host, which the
 * callback refers to and must not outlive.
 */
#include "app/KeptSessionOnHost.h"

namespace app {

std::optional<KeptSession> keepSessionOn(machine::Host& host, const std::optional<std::string>& player,
                                         std::ostream& err)
{
    std::optional<KeptSession> kept = keepSession(player, err);
    if (!kept)
        host.setTitleWords(practiceNotKeptTitleWords);
    else
        kept->file->tellFailureTo([&host] { host.setTitleWords(practiceNotKeptTitleWords); });
    return kept;
}

}  // namespace app

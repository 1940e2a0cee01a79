#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "practice/log/PracticeSession.h"

namespace app {

// What tells two saves of one session from two sessions that happen to
// share an id (two runs in virtual time, which all start at the same
// moment, or two players' sessions with the same seed): the same player,
// the same id and the same opening, the first events up to the first
// wave's ships, which a save of any length past them holds alike. A game,
// its first wave and its five ships, and where the launcher stands.
inline constexpr std::size_t sessionOpeningEvents = 8;
struct SessionIdentity {
    std::string player;
    std::string id;
    std::uint64_t opening = 0;  // 0: too short to have one, the same as any
    bool operator==(const SessionIdentity&) const = default;
};
SessionIdentity identityOf(const PracticeSession& session);
bool sameSession(const SessionIdentity& x, const SessionIdentity& y);

// The one rule for "two saves of one session", wherever sessions meet (the
// report, the page's import): of the saves of one session the longest is
// kept, the first of them when two are as long. `identity` and `length`
// (events, or bytes) give an item's. The items come out grouped by player
// and id; returns how many were left out.
template <class Item, class Identity, class Length>
std::size_t keepEachSessionOnce(std::vector<Item>& items, Identity identity, Length length)
{
    struct Seen {
        SessionIdentity identity;
        std::size_t length, index;
    };
    std::vector<Seen> seen;
    seen.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        seen.push_back({identity(items[i]), static_cast<std::size_t>(length(items[i])), i});
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& x, const Seen& y) {
        return std::tie(x.identity.player, x.identity.id, y.length) < std::tie(y.identity.player, y.identity.id, x.length);
    });
    std::vector<Item> kept;
    std::size_t runBegins = 0;  // in seen, where the saves of the player's id begin
    std::vector<const SessionIdentity*> keptOfRun;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const SessionIdentity& current = seen[i].identity;
        if (std::tie(seen[runBegins].identity.player, seen[runBegins].identity.id) != std::tie(current.player, current.id)) {
            runBegins = i;
            keptOfRun.clear();
        }
        if (std::any_of(keptOfRun.begin(), keptOfRun.end(),
                        [&](const SessionIdentity* k) { return sameSession(*k, current); }))
            continue;
        keptOfRun.push_back(&current);
        kept.push_back(std::move(items[seen[i].index]));
    }
    const std::size_t leftOut = items.size() - kept.size();
    items = std::move(kept);
    return leftOut;
}

}  // namespace app

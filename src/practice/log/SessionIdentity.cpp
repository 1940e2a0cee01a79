/*
 * Reduces a session to its player, its id and a hash of its first events, and compares two such
 * identities; an opening of 0 matches two different openings, so sameSession is not transitive.
 */
#include "practice/log/SessionIdentity.h"

#include "machine/Fnv1a.h"

namespace app {

SessionIdentity identityOf(const PracticeSession& session)
{
    SessionIdentity identity{session.player, session.id, 0};
    if (session.events.size() < sessionOpeningEvents)
        return identity;
    std::uint64_t hash = machine::fnv1aBasis;
    // Feeds the value's eight bytes lowest first, so the hash does not depend on the machine's
    // byte order.
    auto add = [&hash](std::int64_t value) {
        for (int i = 0; i < 8; ++i)
            hash = machine::fnv1aStep(hash, static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    };
    for (std::size_t i = 0; i < sessionOpeningEvents; ++i) {
        const PracticeEvent& e = session.events[i];
        // sessionKey writes this hash out, so another field or order here gives the same session
        // another key.
        for (std::int64_t value : {e.ms, static_cast<std::int64_t>(e.kind), std::int64_t{e.column}, std::int64_t{e.a},
                                   std::int64_t{e.b}, std::int64_t{e.answer}, std::int64_t{e.hit}})
            add(value);
    }
    identity.opening = hash | 1;  // never 0
    return identity;
}

bool sameSession(const SessionIdentity& x, const SessionIdentity& y)
{
    return x.player == y.player && x.id == y.id && (x.opening == 0 || y.opening == 0 || x.opening == y.opening);
}

}  // namespace app

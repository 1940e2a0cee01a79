#pragma once

#include <cstdint>
#include <optional>

#include "machine/ForwardingHost.h"

namespace machine {

// Stands before the host the game runs on and keeps the clock readings the
// game got, for those who watch the game and must tell its time without
// reading a clock of their own: a reading of theirs would come later than
// the game's, and on a recorded host would not be in the journal, so that a
// live session and its replay would tell different times.
class ClockWatch final : public ForwardingHost {
public:
    explicit ClockWatch(Host& inner) : ForwardingHost(inner) {}

    std::int64_t nowMicros() override
    {
        last_ = ForwardingHost::nowMicros();
        if (!first_)
            first_ = last_;
        return last_;
    }
    // The game's last reading, from its first one (0 before any).
    std::int64_t sessionMicros() const { return first_ ? last_ - *first_ : 0; }

private:
    std::optional<std::int64_t> first_;
    std::int64_t last_ = 0;
};

}  // namespace machine

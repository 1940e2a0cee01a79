#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flow/RunRecords.h"

namespace soak {

// What must hold after every pass of every game, whatever the player does.
class SoakInvariants {
public:
    void newGame();
    // The invariants that the records of a pass break, described, seen on
    // the screen the program is on. stackMarker is the address of a local of
    // the caller, which is called at the same depth after every pass unless
    // something recursed.
    std::vector<std::string> check(const play::GameRecords& records, flow::ScreenId screen,
                                   std::uintptr_t stackMarker);

    std::int64_t hits() const { return hits_; }
    std::int64_t crashes() const { return crashes_; }

private:
    std::uintptr_t stackAtFirstPass_ = 0;
    std::int16_t hitsBefore_ = 0;
    std::int16_t missesBefore_ = 0;
    std::int16_t wavesBefore_ = 1;
    std::int64_t hits_ = 0;
    std::int64_t crashes_ = 0;
};

}  // namespace soak

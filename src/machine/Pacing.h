#pragma once

#include <cstdint>

namespace machine {

// How fast the game runs. The game counts its speed in play-loop passes and
// pause counts; these lengths make the score screen's delay last its three
// seconds and keep the proportions of the counts: at skill 7 a ship left alone
// crashes about 24 s after its wave begins (61 steps of 66 passes of 6 ms).
namespace pacing {
inline constexpr std::int64_t passMicros = 6000;            // one play-loop pass
inline constexpr std::int64_t pauseCountNanos = 100000;     // one pause count: 0.1 ms
inline constexpr std::int64_t scoreDelayMicros = 3000000;   // the score screen's delay
inline constexpr std::int64_t tickNumerator = 65536LL * 1000000;  // a clock tick is
inline constexpr std::int64_t tickDenominator = 1193180;          // 65536/1193180 s
inline constexpr std::int64_t idleMicros = 20000;           // longest sleep of a polling screen
}  // namespace pacing

}  // namespace machine

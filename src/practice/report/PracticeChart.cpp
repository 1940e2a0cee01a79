#include "practice/report/PracticeChart.h"

namespace app {

const ChartStyle& chartStyle(Fluency fluency)
{
    static const ChartStyle fluent{0x0072B2, 0xFFFFFF, ChartSymbol::Tick, "fluent"};
    static const ChartStyle slow{0xE69F00, 0x000000, ChartSymbol::Hourglass, "accurate but slow"};
    static const ChartStyle needs{0xD55E00, 0xFFFFFF, ChartSymbol::Cross, "needs practice"};
    static const ChartStyle tooFew{0x56B4E9, 0x000000, ChartSymbol::Dot, "too few tries yet"};
    static const ChartStyle notAnswered{0xDDDDDD, 0x333333, ChartSymbol::Ring, "shown, not answered"};
    static const ChartStyle neverShown{0xFFFFFF, 0xAAAAAA, ChartSymbol::None, "never shown"};
    switch (fluency) {
    case Fluency::Fluent: return fluent;
    case Fluency::Slow: return slow;
    case Fluency::NeedsPractice: return needs;
    case Fluency::TooFewTries: return tooFew;
    case Fluency::NotAnswered: return notAnswered;
    case Fluency::NeverShown: return neverShown;
    }
    return neverShown;
}

std::string chartTitle(const PlayerTally& player)
{
    return (player.name.empty() ? std::string("Sums") : player.name + ": sums") + ", " +
           std::to_string(fluentCount(player)) + " fluent";
}

}  // namespace app

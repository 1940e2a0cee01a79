/*
 * Finds the legend's row for a state by searching from the top.
 */
#include "practice/report/FluencyLegend.h"

namespace app {

const FluencyLook& fluencyLook(Fluency fluency)
{
    for (const FluencyLook& look : fluencyLegend)
        if (look.fluency == fluency)
            return look;
    return fluencyLegend.back();
}

}  // namespace app

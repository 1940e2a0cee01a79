#include "app/LivePractice.h"

#include "app/Recording.h"

namespace app {

std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::Host& host,
                                                    std::optional<int> seed)
{
    PracticeHeader header;
    header.program = VQ_VERSION;
    header.player = keeping.player;
    header.date = localDateToday();
    header.startTimeOfDayMicros = host.timeOfDayAtStartMicros();
    header.id = practiceSessionId(header.date, header.startTimeOfDayMicros, seed);
    return std::make_unique<PracticeLogWriter>(
        header, keeping.sink, [&host] { return host.nowMicros(); }, [&host] { return host.pausedMicros(); },
        keeping.onlyPlayed);
}

}  // namespace app

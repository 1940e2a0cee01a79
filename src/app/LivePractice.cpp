#include "app/LivePractice.h"

#include "app/Recording.h"

namespace app {

std::unique_ptr<PracticeLogWriter> startPracticeLog(const PracticeKeeping& keeping, machine::ClockWatch& host,
                                                    const SessionRecording* recording)
{
    PracticeHeader header;
    header.program = VQ_VERSION;
    header.player = keeping.player;
    header.date = localDateToday();
    header.startTimeOfDayMicros = host.timeOfDayAtStartMicros();
    // A session recorded has its id and UTC start in its journal, for the log
    // of its replay to have the same.
    const SessionOrigin origin =
        recording ? recording->origin() : newSessionOrigin(header.date, header.startTimeOfDayMicros);
    header.id = origin.id;
    header.utcStart = origin.utcStart;
    return std::make_unique<PracticeLogWriter>(
        header, keeping.sink, [&host] { return host.sessionMicros(); }, [&host] { return host.pausedMicros(); },
        keeping.onlyPlayed);
}

}  // namespace app

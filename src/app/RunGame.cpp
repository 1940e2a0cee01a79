#include "app/RunGame.h"

#include <memory>

#include "app/LivePractice.h"
#include "app/Recording.h"
#include "flow/Program.h"
#include "machine/Machine.h"

namespace app {

int runGame(machine::Host& host, const std::filesystem::path& dataFolder, std::optional<std::uint16_t> seed,
            const std::string& missingFileAdvice, SessionRecording* recording, const PracticeKeeping* practice)
{
    machine::ClockWatch gameHost(recording ? recording->host() : host);
    machine::Machine machine(gameHost, dataFolder, missingFileAdvice);
    if (seed)
        machine.seedRandom(*seed);
    std::unique_ptr<PracticeLogWriter> practiceLog;
    if (practice)
        practiceLog = startPracticeLog(*practice, gameHost, recording);
    // The records live for the whole run; they are too large for a comfortable stack frame.
    auto records = std::make_unique<flow::RunRecords>();
    try {
        flow::runProgram(machine, *records, practiceLog.get());
    } catch (const machine::ProgramEnd& end) {
        // Closed within a refresh of a change, the window shows that change too.
        host.showLastFrame();
        if (practiceLog)
            practiceLog->finish(*records, GameEnding::LeftProgram);
        return recording ? recording->finish(end.exitStatus, machine) : end.exitStatus;
    }
}

}  // namespace app

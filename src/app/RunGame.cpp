#include "app/RunGame.h"

#include <memory>

#include "app/Recording.h"
#include "flow/Program.h"
#include "machine/Machine.h"

namespace app {

int runGame(machine::Host& host, const std::filesystem::path& dataFolder, std::optional<std::uint16_t> seed,
            const std::string& missingFileAdvice, SessionRecording* recording)
{
    machine::Machine machine(recording ? recording->host() : host, dataFolder, missingFileAdvice);
    if (seed)
        machine.seedRandom(*seed);
    // The records live for the whole run; they are too large for a comfortable stack frame.
    auto records = std::make_unique<flow::RunRecords>();
    try {
        flow::runProgram(machine, *records);
    } catch (const machine::ProgramEnd& end) {
        return recording ? recording->finish(end.exitStatus, machine) : end.exitStatus;
    }
}

}  // namespace app

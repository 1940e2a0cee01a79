#include "app/RunGame.h"

#include <memory>

#include "flow/Program.h"
#include "machine/Machine.h"

namespace app {

int runGame(machine::Host& host, const std::filesystem::path& dataFolder, std::optional<std::uint16_t> seed,
            const std::string& missingFileAdvice)
{
    machine::Machine machine(host, dataFolder, missingFileAdvice);
    if (seed)
        machine.seedRandom(*seed);
    // The records live for the whole run; they are too large for a comfortable stack frame.
    auto records = std::make_unique<flow::RunRecords>();
    try {
        flow::runProgram(machine, *records);
    } catch (const machine::ProgramEnd& end) {
        return end.exitStatus;
    }
}

}  // namespace app

/*
 * Plays a recorded session again by running the game's program on a machine whose host is fed from
 * a journal. The constructor refuses a journal that does not fit before the replay's host is
 * built; run then makes the machine, seeds it and starts the program. The run comes back as an
 * exception, which run turns into an End and the line where it stopped. Until run has made the
 * machine, the screen and colours are blank ones.
 */
#include "app/JournalReplay.h"

#include <cerrno>
#include <cstring>

#include "app/StateDump.h"
#include "flow/DataFiles.h"
#include "flow/Program.h"
#include "machine/Trace.h"
#include "machine/UserMessage.h"
#include "machine/journal/DataFileHashes.h"

namespace app {

namespace {

using machine::journal::JournalMisfit;
using machine::journal::JournalReader;

// Line 2 names the program that recorded the journal.
constexpr int programLine = 2;
// The journal's name for the standard input, as for a script.
constexpr std::string_view standardInputName = "-";

// Hands the same journal back so that the check can stand in the constructor's initializer list,
// ahead of the host that takes it.
JournalReader& fitting(JournalReader& journal, const std::filesystem::path& dataFolder,
                       JournalReplay::OtherVersion otherVersion, std::string_view advice)
{
    const machine::journal::JournalHeader& header = journal.header();
    if (header.program != VQ_VERSION && otherVersion == JournalReplay::OtherVersion::Refused)
        throw JournalMisfit(programLine, "recorded by version " + header.program + " of the program; this is " +
                                             VQ_VERSION);
    if (auto differs = machine::journal::dataFilesDiffer(header, dataFolder, flow::dataFileNames))
        throw JournalMisfit(0, "other data: " + *differs + (advice.empty() ? "" : "; " + std::string(advice)));
    return journal;
}

}  // namespace

std::unique_ptr<machine::FileByteSource> openJournalFile(const std::string& file, std::ostream& err)
{
    if (file == standardInputName)
        return machine::FileByteSource::standardInput();
    auto source = machine::FileByteSource::open(file);
    // A failed open is reported here, and the caller still gets the null pointer to test.
    if (!source)
        err << machine::messageLine(journalPlace(file, 0) + ": cannot open the journal: " + std::strerror(errno));
    return source;
}

std::string journalPlace(const std::string& file, int line)
{
    return (file == standardInputName ? std::string("<stdin>") : machine::shownPath(file)) +
           (line > 0 ? ':' + std::to_string(line) : std::string());
}

void reportMisfit(std::ostream& err, const std::string& file, const JournalMisfit& misfit, std::string_view note)
{
    err << machine::messageLine(journalPlace(file, misfit.line()) + ": " + misfit.what() + std::string(note));
}

JournalReplay::JournalReplay(JournalReader& journal, const std::filesystem::path& dataFolder, machine::Host* window,
                             OtherVersion otherVersion, std::string_view dataAdvice)
    : journal_(journal), host_(fitting(journal, dataFolder, otherVersion, dataAdvice), window),
      gameHost_(host_), dataFolder_(dataFolder),
      records_(std::make_unique<flow::RunRecords>())
{
}

const machine::Screen& JournalReplay::screen() const
{
    // Static, because a reference is returned and must outlive the call.
    static const machine::Screen blank{};
    return machine_ ? machine_->screen() : blank;
}

machine::Colors JournalReplay::colors() const
{
    return machine_ ? machine_->colors() : machine::Colors{};
}

JournalReplay::End JournalReplay::run(play::PassObserver* observer)
{
    using machine::journal::ReplayStopped;
    try {
        machine_.emplace(gameHost_, dataFolder_);
        // The seed has to be set before the program starts, or its random numbers would differ
        // from the recorded ones.
        if (journal_.header().seed)
            machine_->seedRandom(*journal_.header().seed);
        flow::runProgram(*machine_, *records_, observer);
    } catch (const machine::ProgramEnd& end) {
        host_.showLastFrame();
        // The hash of the final screen goes along with the exit status, and a false answer makes
        // this end count as cut short.
        const bool whole = host_.finish(end.exitStatus, machine::screenHash(screen(), colors()));
        stopLine_ = journal_.nextLineNumber();
        return whole ? End::Finished : End::CutShort;
    } catch (const ReplayStopped& stopped) {
        host_.showLastFrame();
        stopLine_ = stopped.line;
        return stopped.why == ReplayStopped::Why::JournalEnds ? End::CutShort : End::ViewerStopped;
    }
}

std::string replayDump(const JournalReplay& replay)
{
    return stateDump(replay.records(), replay.screen(), replay.colors());
}

}  // namespace app

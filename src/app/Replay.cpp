/*
 * Plays a journal back, prints the state dump of the place where it ended and turns the outcome
 * into an exit status. The journal is opened and its reader made before a window is asked for, so
 * a journal refused by then opens none.
 */
#include "app/Replay.h"

#include <ostream>

#include "app/JournalReplay.h"
#include "machine/OutputFile.h"
#include "machine/ProgramEnd.h"
#include "machine/UserMessage.h"

namespace app {

int runReplay(const std::string& journalFile, const std::filesystem::path& dataFolder, ReplayStreams streams,
              const ReplayWindow& openWindow, const std::string& dataAdvice)
{
    using machine::journal::JournalMisfit;
    auto file = openJournalFile(journalFile, streams.err);
    if (!file)
        return exitJournalMisfit;
    try {
        machine::journal::JournalReader journal(*file);
        machine::Host* window = nullptr;
        // Without an openWindow the pointer stays null and the replay is headless; a given one
        // that returns null ends the run.
        if (openWindow && !(window = openWindow()))
            return machine::exitAfterError;
        JournalReplay replay(journal, dataFolder, window, JournalReplay::OtherVersion::Refused, dataAdvice);
        const JournalReplay::End end = replay.run();
        streams.out << replayDump(replay) << '\n';
        // The status depends on the output alone. The two early ends below add a message but leave
        // it unchanged.
        const int status = machine::statusAfterOutput(streams.out, streams.err, 0);
        if (end == JournalReplay::End::CutShort)
            streams.err << machine::messageLine(journalPlace(journalFile, replay.stopLine()) +
                                                ": the journal ends here, before the program did: it was cut short");
        else if (end == JournalReplay::End::ViewerStopped)
            streams.err << machine::messageLine(journalPlace(journalFile, replay.stopLine()) +
                                                ": the replay was stopped here");
        return status;
    } catch (const JournalMisfit& misfit) {
        reportMisfit(streams.err, journalFile, misfit);
        return exitJournalMisfit;
    }
}

}  // namespace app

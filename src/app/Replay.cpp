#include "app/Replay.h"

#include <ostream>

#include "app/JournalReplay.h"
#include "machine/OutputFile.h"
#include "machine/UserMessage.h"

namespace app {

int runReplay(const std::string& journalFile, const std::filesystem::path& dataFolder, machine::Host* window,
              ReplayStreams streams)
{
    using machine::journal::JournalMisfit;
    auto text = readJournalFile(journalFile, streams.err);
    if (!text)
        return exitJournalMisfit;
    try {
        machine::journal::JournalReader journal(std::move(*text));
        JournalReplay replay(journal, dataFolder, window);
        const JournalReplay::End end = replay.run();
        streams.out << replayDump(replay) << '\n';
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

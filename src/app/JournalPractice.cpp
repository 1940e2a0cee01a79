/*
 * Makes a practice log from a journal by playing the journal again with a PracticeLogWriter as the
 * observer. The header comes from the journal's own header, the times come from the replay's
 * clock, and the text gathers in the result.
 */
#include "app/JournalPractice.h"

#include "machine/UserMessage.h"
#include "practice/log/PracticeLogWriter.h"

namespace app {

JournalPracticeLog journalPracticeLog(machine::journal::JournalReader& journal, const std::filesystem::path& dataFolder,
                                      const std::string& player, std::string_view dataAdvice)
{
    const machine::journal::JournalHeader& recorded = journal.header();
    PracticeHeader header;
    header.program = recorded.program;
    // The journal says whose session it is; a name given for it goes first.
    header.player = player.empty() ? recorded.player : player;
    header.date = recorded.date;
    header.startTimeOfDayMicros = recorded.timeOfDayAtStartMicros;
    // A journal of the first form holds no id: the one its version gave.
    header.id = recorded.session.empty() ? practiceSessionId(header.date, header.startTimeOfDayMicros, recorded.seed)
                                         : recorded.session;
    header.utcStart = recorded.utcStart;

    JournalPracticeLog log;
    JournalReplay replay(journal, dataFolder, nullptr, JournalReplay::OtherVersion::Tried, dataAdvice);
    // The writer's functions hold references to log and replay, so both are declared before it and
    // outlive it.
    PracticeLogWriter writer(header, [&log](std::string_view chunk) { log.text += chunk; },
                             [&replay] { return replay.gameClock().sessionMicros(); });
    const machine::QuietUser quiet;
    log.end = replay.run(&writer);
    log.stopLine = replay.stopLine();
    // Asked before finish is called, while the writer still stands where the replay stopped.
    log.gameUnfinished = log.end == JournalReplay::End::CutShort && writer.inGame();
    // Only a replay that reached the journal's end counts as leaving the program; otherwise the
    // ending is Unfinished.
    writer.finish(replay.records(),
                  log.end == JournalReplay::End::Finished ? GameEnding::LeftProgram : GameEnding::Unfinished);
    return log;
}

}  // namespace app

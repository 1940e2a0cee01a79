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
    header.player = player;
    header.date = recorded.date;
    header.startTimeOfDayMicros = recorded.timeOfDayAtStartMicros;
    header.id = practiceSessionId(header.date, header.startTimeOfDayMicros, recorded.seed);

    JournalPracticeLog log;
    JournalReplay replay(journal, dataFolder, nullptr, JournalReplay::OtherVersion::Tried, dataAdvice);
    PracticeLogWriter writer(header, [&log](std::string_view chunk) { log.text += chunk; },
                             [&replay] { return replay.host().lastMicros(); });
    const machine::QuietUser quiet;
    log.end = replay.run(&writer);
    log.stopLine = replay.stopLine();
    log.gameUnfinished = log.end == JournalReplay::End::CutShort && writer.inGame();
    writer.finish(replay.records(),
                  log.end == JournalReplay::End::Finished ? GameEnding::LeftProgram : GameEnding::Unfinished);
    return log;
}

}  // namespace app

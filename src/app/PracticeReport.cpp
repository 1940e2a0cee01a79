#include "app/PracticeReport.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/JournalReplay.h"
#include "app/PracticeChart.h"
#include "app/PracticeObserver.h"
#include "app/PracticeSummary.h"
#include "app/RunInputs.h"
#include "machine/OutputFile.h"
#include "machine/ProgramEnd.h"
#include "machine/UserMessage.h"

namespace app {

namespace {

constexpr std::size_t practiseNextCount = 5;

std::string_view endingText(GameEnding ending)
{
    switch (ending) {
    case GameEnding::RunTimeOver: return "run time over";
    case GameEnding::EndedWithT: return "ended with T";
    case GameEnding::ThirdCrash: return "third crash";
    case GameEnding::LeftProgram: return "left the program";
    case GameEnding::Unfinished: return "unfinished";
    }
    return "";
}

std::string clockOf(std::int64_t timeOfDayMicros)
{
    const std::int64_t seconds = timeOfDayMicros / 1000000 % (24 * 3600);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

// The game's date: the journal's, a day on for each midnight the session passed.
std::string dateOf(const PracticeGame& game)
{
    int year = 0;
    unsigned month = 0, day = 0;
    if (std::sscanf(game.date.c_str(), "%d-%u-%u", &year, &month, &day) != 3)
        return "?";
    const std::chrono::year_month_day start{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    if (!start.ok())
        return "?";
    const auto midnights = static_cast<int>(game.startTimeOfDayMicros / (24LL * 3600 * 1000000));
    const std::chrono::year_month_day date{std::chrono::sys_days{start} + std::chrono::days{midnights}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

std::string secondsOf(std::int64_t micros)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(micros) / 1e6);
    return text;
}

std::string answersOf(const FactTally& fact, const char* separator)
{
    std::string list;
    for (int answer : fact.wrongAnswers) {
        if (!list.empty())
            list += separator;
        list += std::to_string(answer);
    }
    return list;
}

std::string factName(FactRef f)
{
    return std::to_string(f.a) + " + " + std::to_string(f.b);
}

std::string pad(std::string text, std::size_t width, bool right = false)
{
    if (text.size() < width)
        text.insert(right ? 0 : text.size(), width - text.size(), ' ');
    return text;
}

std::string gameRow(const PracticeGame& game, const char* sep, bool aligned)
{
    const play::GameSettings& s = game.settings;
    auto field = [&](std::string text, std::size_t width, bool right) { return aligned ? pad(text, width, right) : text; };
    std::string row;
    row += field(dateOf(game), 10, false) + sep;
    row += field(clockOf(game.startTimeOfDayMicros), 8, false) + sep;
    row += field(std::to_string(s.skillLevel), 5, true) + sep;
    row += field(std::to_string(s.problemRange), 5, true) + sep;
    row += field(std::to_string(s.runTimeMinutes), 7, true) + sep;
    row += field(s.joystickControl != 0 ? "joystick" : "keyboard", 8, false) + sep;
    row += field(std::to_string(game.hits), 4, true) + sep;
    row += field(std::to_string(game.misses), 6, true) + sep;
    row += std::string(endingText(game.ending));
    return row;
}

}  // namespace

std::string practiceText(const PracticeLog& log, std::size_t journals)
{
    int hits = 0, misses = 0;
    for (const PracticeGame& game : log.games)
        hits += game.hits, misses += game.misses;
    std::string text = "Practice report of " + std::to_string(journals) + (journals == 1 ? " journal: " : " journals: ") +
                       std::to_string(log.games.size()) + (log.games.size() == 1 ? " game, " : " games, ") +
                       std::to_string(hits) + " hits, " + std::to_string(misses) + " misses\n\nGames\n";
    text += "  date        time      skill  up to  minutes  control   hits  misses  ended\n";
    for (const PracticeGame& game : log.games)
        text += "  " + gameRow(game, "  ", true) + '\n';

    text += "\nSums shown\n  sum        shown  right  wrong answers         median time to the right shot\n";
    for (FactRef f : factsShown(log)) {
        const FactTally& fact = log.fact(f.a, f.b);
        auto median = medianMicros(fact.rightShotMicros);
        text += "  " + pad(factName(f) + " = " + std::to_string(f.a + f.b), 11) + pad(std::to_string(fact.shown), 5, true) +
                pad(std::to_string(fact.right), 7, true) + "  " + pad(answersOf(fact, ", "), 22) +
                (median ? secondsOf(*median) + " s" : "-") + '\n';
    }

    text += "\nTo practise next\n  most missed:";
    const auto missed = mostMissed(log, practiseNextCount);
    for (std::size_t i = 0; i < missed.size(); ++i)
        text += std::string(i ? ", " : " ") + factName(missed[i]) + " (" +
                std::to_string(log.fact(missed[i].a, missed[i].b).wrongAnswers.size()) + " wrong)";
    if (missed.empty())
        text += " none";
    text += "\n  slowest:    ";
    const auto slow = slowest(log, practiseNextCount);
    for (std::size_t i = 0; i < slow.size(); ++i)
        text += std::string(i ? ", " : " ") + factName(slow[i]) + " (" +
                secondsOf(*medianMicros(log.fact(slow[i].a, slow[i].b).rightShotMicros)) + " s)";
    if (slow.empty())
        text += " none";
    return text + '\n';
}

std::string practiceCsv(const PracticeLog& log)
{
    std::string csv = "record,date,time,skill,range,minutes,control,hits,misses,ended,"
                      "a,b,sum,shown,right,wrong_answers,median_seconds\n";
    for (const PracticeGame& game : log.games)
        csv += "game," + gameRow(game, ",", false) + ",,,,,,,\n";
    for (FactRef f : factsShown(log)) {
        const FactTally& fact = log.fact(f.a, f.b);
        auto median = medianMicros(fact.rightShotMicros);
        csv += "fact,,,,,,,,,," + std::to_string(f.a) + ',' + std::to_string(f.b) + ',' + std::to_string(f.a + f.b) + ',' +
               std::to_string(fact.shown) + ',' + std::to_string(fact.right) + ',' + answersOf(fact, " ") + ',' +
               (median ? secondsOf(*median) : "") + '\n';
    }
    return csv;
}

int runReport(const ReportRequest& request, const std::filesystem::path& dataFolder, ReplayStreams streams)
{
    PracticeLog log;
    int status = 0;
    for (const std::string& file : request.journals) {
        auto source = openJournalFile(file, streams.err);
        if (!source) {
            status = exitJournalMisfit;
            continue;
        }
        try {
            machine::journal::JournalReader journal(*source);
            JournalReplay replay(journal, dataFolder, nullptr, JournalReplay::OtherVersion::Refused, request.dataAdvice);
            // A journal that does not fit to its end adds nothing.
            PracticeLog journalLog;
            PracticeObserver observer(
                journalLog, [&replay] { return replay.host().lastMicros(); }, journal.header().date,
                journal.header().timeOfDayAtStartMicros);
            const bool cutShort = replay.run(&observer) == JournalReplay::End::CutShort;
            observer.finish();
            if (cutShort)
                streams.err << machine::messageLine(
                    journalPlace(file, replay.stopLine()) + ": the journal ends here, before the program did: " +
                    (!journalLog.games.empty() && journalLog.games.back().ending == GameEnding::Unfinished
                         ? "its last game is unfinished"
                         : "it was cut short"));
            addLog(log, journalLog);
        } catch (const machine::journal::JournalMisfit& misfit) {
            reportMisfit(streams.err, file, misfit, " (left out of the report)");
            status = exitJournalMisfit;
        }
    }
    streams.out << (request.csv ? practiceCsv(log) : practiceText(log, request.journals.size()));
    status = machine::statusAfterOutput(streams.out, streams.err, status);
    std::string why;
    if (request.chartFile &&
        !writePracticeChart(log, *request.chartFile, runInputs(dataFolder, request.journals), why)) {
        streams.err << machine::messageLine(machine::shownPath(*request.chartFile) + ": cannot write the chart: " + why);
        return machine::exitAfterError;
    }
    return status;
}

}  // namespace app

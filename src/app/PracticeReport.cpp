#include "app/PracticeReport.h"

#include <algorithm>
#include <deque>
#include <future>
#include <map>
#include <ostream>
#include <span>
#include <sstream>
#include <system_error>
#include <thread>
#include <tuple>

#include "app/JournalPractice.h"
#include "app/RunInputs.h"
#include "app/UserFile.h"
#include "machine/LocalTime.h"
#include "machine/Spool.h"
#include "machine/UserMessage.h"
#include "machine/journal/JournalFormat.h"
#include "practice/log/PracticeLogFormat.h"
#include "practice/log/PracticeLogReader.h"
#include "practice/report/PracticeOutput.h"
#include "practice/report/ReportStream.h"

namespace app {

namespace {

// A session as the first reading found it: enough to order it and to find
// its lines again where they were put aside, without its events. Kept for
// every session, so small: the player and the date are their ranks among
// all the names and dates.
struct SessionKey {
    std::uint32_t player = 0, date = 0;
    std::int64_t start = 0;
    SessionIdentity identity;
    std::uint32_t events = 0;
    std::uint32_t file = 0;
    std::uint32_t ordinal = 0;  // its place among the file's sessions
    std::uint64_t linesAt = 0;  // its lines, put aside
    std::uint64_t linesLength = 0;
};

// Names (or dates) as small numbers that sort as the names do: each its
// place among all those seen, once all were seen.
class Ranks {
public:
    std::uint32_t of(const std::string& name) { return seen_.emplace(name, static_cast<std::uint32_t>(seen_.size())).first->second; }
    // From the number `of` gave to each name's place in order.
    std::vector<std::uint32_t> order() const
    {
        std::vector<std::uint32_t> rank(seen_.size());
        std::uint32_t place = 0;
        for (const auto& [name, number] : seen_)
            rank[number] = place++;
        return rank;
    }

private:
    std::map<std::string, std::uint32_t> seen_;
};

// The work on a thread of its own, or, when no thread can be started (no
// memory left for its stack), on this one when its result is asked for.
template <typename Work>
auto sideBySide(Work work)
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(work));
    }
}

// The practice log of a journal, as its replay writes it.
std::optional<std::string> journalLog(const std::string& file, std::string text, const std::filesystem::path& dataFolder,
                                      std::string_view dataAdvice, std::ostream& err)
{
    try {
        machine::journal::JournalReader journal(std::move(text));
        JournalPracticeLog log = journalPracticeLog(journal, dataFolder, {}, dataAdvice);
        if (log.end == JournalReplay::End::CutShort)
            err << machine::messageLine(journalPlace(file, log.stopLine) +
                                        ": the journal ends here, before the program did: " +
                                        (log.gameUnfinished ? "its last game is unfinished" : "it was cut short"));
        return std::move(log.text);
    } catch (const machine::journal::JournalMisfit& misfit) {
        reportMisfit(err, file, misfit, " (left out of the report)");
        return std::nullopt;
    }
}

struct FileLog {
    std::string text;
    bool ofJournal = false;
};

// What practice logs and journals both begin with: a file that begins
// otherwise is read no further than its first bytes, which say why.
constexpr std::string_view reportedFilesOpening = [] {
    const std::string_view log = practicelog::magic, journal = machine::journal::magicLine;
    std::size_t same = 0;
    while (same < log.size() && same < journal.size() && log[same] == journal[same])
        ++same;
    return log.substr(0, same);
}();

// The file's practice log: itself, or its journal's.
std::optional<FileLog> logOf(const std::string& file, const std::filesystem::path& dataFolder,
                             std::string_view dataAdvice, std::ostream& err)
{
    auto text = readUserFile(file, "file", machine::shownPath(file), err, reportedFilesOpening);
    if (!text)
        return std::nullopt;
    if (isPracticeLog(*text))
        return FileLog{std::move(*text), false};
    auto log = journalLog(file, std::move(*text), dataFolder, dataAdvice, err);
    if (!log)
        return std::nullopt;
    return FileLog{std::move(*log), true};
}

// A later version's session as the report names it.
std::string laterSessionText(const std::string& file, const LaterVersionSession& later)
{
    return machine::shownPath(file) + ':' + std::to_string(later.line) + ": " + laterSessionName(later);
}

void tellUnread(const std::string& file, const PracticeLogError& error, std::ostream& err)
{
    err << machine::messageLine(machine::shownPath(file) + ':' + std::to_string(error.line) + ": " + error.why +
                                " (left out of the report)");
}

bool readLog(const std::string& file, const std::string& log, std::ostream& err,
             const std::function<void(PracticeSession&&)>& take)
{
    if (auto error = readPracticeLog(log, take)) {
        tellUnread(file, *error, err);
        return false;
    }
    return true;
}

// What one worker made of a player's sessions.
struct TallyPart {
    PracticeTally tally;
    bool lost = false;  // a session put aside could not be read back
};

// Adds the player's sessions of the keys to the part's tally, each read in
// full from the lines the first reading put aside: no input is read twice,
// so a pipe or a named FIFO reports as a file does.
void tallyKeys(std::span<const SessionKey> keys, const ReportRequest& request, const machine::Spool& shelf,
               TallyPart& part)
{
    part.tally.options = request.options;
    for (const SessionKey& key : keys) {
        const auto lines = shelf.readBack(key.linesAt, key.linesLength);
        std::optional<PracticeSession> session;
        if (lines && !readPracticeLog(*lines, [&](PracticeSession&& s) { session = std::move(s); }) && session)
            addSession(part.tally, *session);
        else
            part.lost = true;
    }
}

// What the first reading of the files found: the keys of the sessions
// wanted, their lines put aside, and the files read and left out.
struct FirstReading {
    std::vector<SessionKey> keys;
    machine::Spool shelf;
    ReportSources sources;
    int status = 0;
};

// What one file held: its sessions' keys (with their player and date as
// names, until all are ranked) and their lines, or why it is left out.
struct FileScan {
    std::optional<FileLog> log;
    std::vector<std::pair<SessionKey, std::string_view>> keys;
    std::vector<std::string> dates;  // of the keys
    std::vector<std::string> laterSessions;  // of a later version, left out alone
    bool read = false;
    std::string told;  // what it says on standard error
};

FileScan scanFile(const ReportRequest& request, std::size_t f, const std::filesystem::path& dataFolder)
{
    FileScan scan;
    const std::string& file = request.files[f];
    std::ostringstream err;
    scan.log = logOf(file, dataFolder, request.dataAdvice, err);
    std::uint32_t ordinal = 0;
    std::optional<PracticeLogError> error;
    if (scan.log)
        error = scanPracticeLog(scan.log->text, sessionOpeningEvents,
                                [&](PracticeSession&& s, std::size_t events, std::string_view lines) {
                                    if (sessionWanted(s, request.filter)) {
                                        scan.keys.push_back({{0, 0, s.startTimeOfDayMs, identityOf(s),
                                                              static_cast<std::uint32_t>(events),
                                                              static_cast<std::uint32_t>(f), ordinal},
                                                             lines});
                                        scan.dates.push_back(std::move(s.date));
                                    }
                                    ++ordinal;
                                },
                                [&](const LaterVersionSession& later) {
                                    scan.laterSessions.push_back(laterSessionText(file, later));
                                    err << machine::messageLine(scan.laterSessions.back() + " (left out of the report)");
                                });
    if (error)
        tellUnread(file, *error, err);
    scan.read = scan.log && !error;
    scan.told = err.str();
    return scan;
}

// Reads each file, once, for its sessions' keys, each session's lines put
// aside, so that the sessions can then be taken in order, each player's in
// the order played. The files are read side by side, a few at once, and
// taken in their order.
void readFiles(const ReportRequest& request, const std::filesystem::path& dataFolder, std::ostream& err,
               FirstReading& reading)
{
    Ranks players, dates;
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::deque<std::future<FileScan>> working;  // in the files' order
    std::size_t next = 0;
    while (next < request.files.size() || !working.empty()) {
        while (next < request.files.size() && working.size() < workers)
            working.push_back(sideBySide([&request, &dataFolder, f = next++] { return scanFile(request, f, dataFolder); }));
        FileScan scan = working.front().get();
        working.pop_front();
        err << scan.told;
        if (!scan.read) {
            ++reading.sources.filesLeftOut;
            reading.status = exitJournalMisfit;
            continue;
        }
        ++reading.sources.files;
        for (std::string& later : scan.laterSessions)
            reading.sources.sessionsLeftOut.push_back(std::move(later));
        for (std::size_t k = 0; k < scan.keys.size(); ++k) {
            auto& [key, lines] = scan.keys[k];
            key.player = players.of(key.identity.player);
            key.date = dates.of(scan.dates[k]);
            key.linesAt = reading.shelf.size();
            key.linesLength = lines.size();
            reading.shelf.append(lines);
            reading.keys.push_back(std::move(key));
        }
    }
    const std::vector<std::uint32_t> playerRank = players.order(), dateRank = dates.order();
    for (SessionKey& key : reading.keys) {
        key.player = playerRank[key.player];
        key.date = dateRank[key.date];
    }
}

// Each session once, ordered by player and time; returns how many saves
// were left out.
std::size_t keepInOrder(std::vector<SessionKey>& keys)
{
    const std::size_t duplicates = keepEachSessionOnce(
        keys, [](const SessionKey& key) -> const SessionIdentity& { return key.identity; },
        [](const SessionKey& key) { return key.events; });
    keys.shrink_to_fit();
    std::sort(keys.begin(), keys.end(), [](const SessionKey& x, const SessionKey& y) {
        return std::tie(x.player, x.date, x.start, x.identity.id, x.file, x.ordinal) <
               std::tie(y.player, y.date, y.start, y.identity.id, y.file, y.ordinal);
    });
    return duplicates;
}

// Each player's sessions in full, the players shared out among the cores,
// and each player's part of the outputs added as soon as those before are:
// a few players' tallies are held at once, never the school's. Returns
// false when a session put aside could not be read back.
bool tallyInOrder(std::span<const SessionKey> keys, const ReportRequest& request, const machine::Spool& shelf,
                  ReportStream& stream, ReportCounts& counts, std::ostream& err)
{
    std::vector<std::span<const SessionKey>> runs;  // each player's keys
    for (std::size_t from = 0, to = 0; from < keys.size(); from = to) {
        while (to < keys.size() && keys[to].player == keys[from].player)
            ++to;
        runs.push_back(keys.subspan(from, to - from));
    }
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::deque<std::future<TallyPart>> working;  // in the players' order
    std::size_t next = 0;
    auto startNext = [&] {
        working.push_back(sideBySide([&request, &shelf, run = runs[next++]] {
            TallyPart part;
            tallyKeys(run, request, shelf, part);
            return part;
        }));
    };
    bool whole = true;
    while (next < runs.size() || !working.empty()) {
        while (next < runs.size() && working.size() < workers)
            startNext();
        const TallyPart part = working.front().get();
        working.pop_front();
        whole = whole && !part.lost;
        for (const PlayerTally& player : part.tally.players) {
            ++counts.players;
            counts.sessions += player.sessions.size();
            stream.add(player, err);
        }
    }
    return whole;
}

}  // namespace

ReportRequest reportRequest(const Options& options)
{
    ReportRequest request;
    request.files = options.reportFiles;
    request.csv = options.csv;
    request.csvDir = options.csvDir;
    request.chartFile = options.reportPng;
    request.svgFile = options.reportSvg;
    request.chartScale = options.chartScale;
    request.htmlFile = options.reportHtml;
    request.filter = {options.player, options.since, options.until, options.onlyWindow};
    request.options.window.from = options.since;
    request.options.window.to = options.until.value_or(machine::localDate());
    request.options.window.judgeInWindow = options.onlyWindow;
    if (options.fluentWithinMs)
        request.options.fluentWithinMs = *options.fluentWithinMs;
    return request;
}

std::optional<std::vector<PracticeSession>> reportedSessions(const std::string& file,
                                                             const std::filesystem::path& dataFolder, std::ostream& err)
{
    auto log = logOf(file, dataFolder, {}, err);
    if (!log)
        return std::nullopt;
    std::vector<PracticeSession> sessions;
    if (!readLog(file, log->text, err, [&](PracticeSession&& s) { sessions.push_back(std::move(s)); }))
        return std::nullopt;
    return sessions;
}

int runReport(const ReportRequest& request, const std::filesystem::path& dataFolder, ReplayStreams streams)
{
    FirstReading reading;
    readFiles(request, dataFolder, streams.err, reading);
    ReportCounts counts;
    counts.duplicatesLeftOut = static_cast<int>(keepInOrder(reading.keys));
    ReportStream stream(request, runInputs(dataFolder, request.files));
    const bool whole = reading.shelf.readable() &&
                       tallyInOrder(reading.keys, request, reading.shelf, stream, counts, streams.err);
    const int status = stream.finish(counts, reading.sources, reading.status, streams.out, streams.err);
    // A session the first reading found is in the report, or the report fails.
    if (!whole) {
        streams.err << machine::messageLine("the report's sessions put aside in a temporary file were lost");
        return 1;
    }
    return status;
}

}  // namespace app

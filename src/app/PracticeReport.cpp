#include "app/PracticeReport.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <thread>
#include <tuple>

#include "app/JournalPractice.h"
#include "app/PracticeChart.h"
#include "app/PracticeHtml.h"
#include "app/PracticeLogReader.h"
#include "app/PracticeOutput.h"
#include "app/RunInputs.h"
#include "app/UserFile.h"
#include "machine/OutputFile.h"
#include "machine/UserMessage.h"

namespace app {

namespace {

// A session as the first reading found it: enough to order it and to find
// it again, without its events.
struct SessionKey {
    std::string player, date;
    std::int64_t start = 0;
    SessionIdentity identity;
    std::size_t events = 0;
    std::size_t file = 0;
    std::size_t ordinal = 0;  // its place among the file's sessions
};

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

// The file's practice log: itself, or its journal's.
std::optional<FileLog> logOf(const std::string& file, const std::filesystem::path& dataFolder,
                             std::string_view dataAdvice, std::ostream& err)
{
    auto text = readUserFile(file, "file", machine::shownPath(file), err);
    if (!text)
        return std::nullopt;
    if (isPracticeLog(*text))
        return FileLog{std::move(*text), false};
    auto log = journalLog(file, std::move(*text), dataFolder, dataAdvice, err);
    if (!log)
        return std::nullopt;
    return FileLog{std::move(*log), true};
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

bool writeOutput(const std::filesystem::path& file, const std::vector<std::filesystem::path>& inputs,
                 const std::string& bytes, std::string_view what, std::ostream& err)
{
    std::string why;
    if (machine::writeWholeFile(file, inputs, bytes, why))
        return true;
    err << machine::messageLine(machine::shownPath(file) + ": cannot write the " + std::string(what) + ": " + why);
    return false;
}

// What one worker made of its share of the sessions.
struct TallyPart {
    PracticeTally tally;
    std::ostringstream err;
    std::set<std::size_t> unread;  // files left out
};

// Adds the sessions of the keys to the part's tally, a file's sessions read
// at once. A file with a fault past what the first look read is left out.
void tallyKeys(std::span<const SessionKey> keys, const ReportRequest& request,
               const std::map<std::size_t, std::string>& journalLogs, TallyPart& part)
{
    part.tally.options = request.options;
    std::size_t cachedFile = SIZE_MAX;
    std::vector<PracticeSession> cached;
    std::set<std::size_t>& unread = part.unread;
    for (const SessionKey& key : keys) {
        if (unread.count(key.file))
            continue;
        if (key.file != cachedFile) {
            cached.clear();
            cachedFile = key.file;
            const std::string& file = request.files[key.file];
            std::optional<std::string> log;
            if (auto journal = journalLogs.find(key.file); journal != journalLogs.end())
                log = journal->second;
            else
                log = readUserFile(file, "file", machine::shownPath(file), part.err);
            if (!log || !readLog(file, *log, part.err, [&](PracticeSession&& s) { cached.push_back(std::move(s)); })) {
                unread.insert(key.file);
                continue;
            }
        }
        if (key.ordinal < cached.size())
            addSession(part.tally, cached[key.ordinal]);
    }
}

// One chart a player: the file named, or with several players the name
// with the player's before its extension ("chart-Ann.png").
std::filesystem::path chartFileOf(const std::filesystem::path& file, const PlayerTally& player, std::size_t players)
{
    if (players == 1)
        return file;
    std::string name;
    for (char c : player.name)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    std::filesystem::path named = file;
    named.replace_filename(file.stem().string() + '-' + (name.empty() ? "unnamed" : name) + file.extension().string());
    return named;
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
    request.filter = {options.player, options.since};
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
    int status = 0;
    ReportSources sources;
    // First each file is read once for its sessions' keys, the practice logs
    // of journals kept (they are small), so that the sessions can then be
    // taken in order one file at a time, each player's in the order played.
    std::vector<SessionKey> keys;
    std::map<std::size_t, std::string> journalLogs;
    for (std::size_t f = 0; f < request.files.size(); ++f) {
        const std::string& file = request.files[f];
        auto log = logOf(file, dataFolder, request.dataAdvice, streams.err);
        std::size_t ordinal = 0;
        std::vector<SessionKey> fileKeys;
        std::optional<PracticeLogError> error;
        if (log)
            error = scanPracticeLog(log->text, sessionOpeningEvents, [&](PracticeSession&& s, std::size_t events) {
                if (sessionWanted(s, request.filter))
                    fileKeys.push_back({s.player, s.date, s.startTimeOfDayMs, identityOf(s), events, f, ordinal});
                ++ordinal;
            });
        if (log && !error) {
            ++sources.files;
            keys.insert(keys.end(), fileKeys.begin(), fileKeys.end());
            if (log->ofJournal)
                journalLogs[f] = std::move(log->text);
        } else {
            if (error)
                tellUnread(file, *error, streams.err);
            ++sources.filesLeftOut;
            status = exitJournalMisfit;
        }
    }

    // Of two saves of one session, the longer.
    std::sort(keys.begin(), keys.end(), [](const SessionKey& x, const SessionKey& y) {
        return std::make_tuple(std::cref(x.identity.id), y.events) < std::make_tuple(std::cref(y.identity.id), x.events);
    });
    const std::size_t before = keys.size();
    std::vector<SessionKey> kept;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool duplicate = false;
        for (std::size_t j = kept.size(); j-- > 0 && kept[j].identity.id == keys[i].identity.id;)
            duplicate = duplicate || sameSession(kept[j].identity, keys[i].identity);
        if (!duplicate)
            kept.push_back(std::move(keys[i]));
    }
    keys = std::move(kept);
    std::sort(keys.begin(), keys.end(), [](const SessionKey& x, const SessionKey& y) {
        return std::tie(x.player, x.date, x.start, x.identity.id, x.file, x.ordinal) <
               std::tie(y.player, y.date, y.start, y.identity.id, y.file, y.ordinal);
    });

    PracticeTally tally;
    tally.options = request.options;
    tally.duplicatesLeftOut = static_cast<int>(before - keys.size());
    // Then each session in full, a file's sessions read at once, the players
    // shared out among the cores (each player's sessions on one, in order).
    std::vector<std::size_t> starts{0};  // of each player's run of keys
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].player != keys[i - 1].player)
            starts.push_back(i);
    const std::size_t workers =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::min<std::size_t>(8, starts.size()));
    std::vector<TallyPart> parts(workers);
    std::vector<std::thread> threads;
    std::size_t from = 0;
    for (std::size_t w = 0; w < workers; ++w) {
        // Players in order, about as many sessions for each worker.
        std::size_t to = from;
        const std::size_t goal = keys.size() * (w + 1) / workers;
        while (to < keys.size() && (to < goal || w + 1 == workers)) {
            const auto next = std::upper_bound(starts.begin(), starts.end(), to);
            to = next == starts.end() ? keys.size() : *next;
        }
        threads.emplace_back([&, w, from, to] {
            tallyKeys(std::span(keys).subspan(from, to - from), request, journalLogs, parts[w]);
        });
        from = to;
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::size_t> unread;
    for (TallyPart& part : parts) {
        streams.err << part.err.str();
        unread.insert(part.unread.begin(), part.unread.end());
        for (PlayerTally& player : part.tally.players)
            tally.players.push_back(std::move(player));
    }
    sources.files -= static_cast<int>(unread.size());
    sources.filesLeftOut += static_cast<int>(unread.size());
    if (!unread.empty())
        status = exitJournalMisfit;

    const std::vector<std::filesystem::path> inputs = runInputs(dataFolder, request.files);
    if (request.csv)
        streams.out << practiceCsv(tally);
    else
        writePracticeText(streams.out, tally, sources);
    status = machine::statusAfterOutput(streams.out, streams.err, status);
    if (request.csvDir) {
        std::error_code error;
        std::filesystem::create_directories(*request.csvDir, error);
        for (const ReportTable& table : reportTables(tally, ListCut::Whole))
            if (!writeOutput(std::filesystem::path(*request.csvDir) / (table.kind + ".csv"), inputs,
                             csvOfTable(table, false), "table", streams.err))
                status = 1;
    }
    if (request.htmlFile && !writeOutput(*request.htmlFile, inputs, practiceHtml(tally, sources), "page", streams.err))
        status = 1;
    auto writeCharts = [&](const std::optional<std::string>& file, const auto& draw) {
        if (file)
            for (const PlayerTally& player : tally.players)
                if (!writeOutput(chartFileOf(*file, player, tally.players.size()), inputs, draw(player), "chart",
                                 streams.err))
                    status = 1;
    };
    writeCharts(request.chartFile, [&](const PlayerTally& p) { return practiceChartPng(p, request.chartScale); });
    writeCharts(request.svgFile, practiceChartSvgFile);
    return status;
}

}  // namespace app

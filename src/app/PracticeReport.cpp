#include "app/PracticeReport.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <thread>
#include <tuple>

#include "app/JournalPractice.h"
#include "app/RunInputs.h"
#include "app/UserFile.h"
#include "machine/UserMessage.h"
#include "machine/journal/JournalFormat.h"
#include "practice/log/PracticeLogFormat.h"
#include "practice/log/PracticeLogReader.h"
#include "practice/report/PracticeOutput.h"
#include "practice/report/ReportStream.h"

namespace app {

namespace {

// A session as the first reading found it: enough to order it and to find
// it again, without its events. Kept for every session, so small: the
// player and the date are their ranks among all the names and dates.
struct SessionKey {
    std::uint32_t player = 0, date = 0;
    std::int64_t start = 0;
    SessionIdentity identity;
    std::uint32_t events = 0;
    std::uint32_t file = 0;
    std::uint32_t ordinal = 0;  // its place among the file's sessions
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
    std::map<std::size_t, std::string> unread;  // files left out, and why
};

// Adds the player's sessions of the keys to the part's tally, a file read
// once for all of them, only the sessions wanted kept. A file with a fault
// past what the first look read is left out, and so is one that no longer
// holds a session the first look found (it changed meanwhile): a session
// promised is reported or said to be missing, never dropped without a word.
void tallyKeys(std::span<const SessionKey> keys, const ReportRequest& request,
               const std::map<std::size_t, std::string>& keptLogs, TallyPart& part)
{
    part.tally.options = request.options;
    std::map<std::size_t, std::vector<std::uint32_t>> wanted;  // of each file, the ordinals
    for (const SessionKey& key : keys)
        wanted[key.file].push_back(key.ordinal);
    for (auto& [file, ordinals] : wanted)
        std::sort(ordinals.begin(), ordinals.end());
    std::size_t cachedFile = SIZE_MAX;
    std::map<std::uint32_t, PracticeSession> cached;
    for (const SessionKey& key : keys) {
        if (part.unread.count(key.file))
            continue;
        if (key.file != cachedFile) {
            cached.clear();
            cachedFile = key.file;
            const std::string& file = request.files[key.file];
            std::optional<std::string> log;
            std::ostringstream why;
            if (auto kept = keptLogs.find(key.file); kept != keptLogs.end())
                log = kept->second;
            else
                log = readUserFile(file, "file", machine::shownPath(file), why);
            const std::vector<std::uint32_t>& keep = wanted[key.file];
            std::uint32_t ordinal = 0;
            if (!log || !readLog(file, *log, why, [&](PracticeSession&& s) {
                    if (std::binary_search(keep.begin(), keep.end(), ordinal))
                        cached.emplace(ordinal, std::move(s));
                    ++ordinal;
                })) {
                part.unread[key.file] = why.str();
                continue;
            }
        }
        const auto session = cached.find(key.ordinal);
        if (session == cached.end() || identityOf(session->second).id != key.identity.id) {
            const std::string& file = request.files[key.file];
            part.unread[key.file] = machine::messageLine(
                machine::shownPath(file) + ": the file changed while it was read (left out of the report)");
            continue;
        }
        addSession(part.tally, session->second);
    }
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
    // First each file is read once for its sessions' keys, so that the
    // sessions can then be taken in order, each player's in the order played.
    // Kept from this reading: the practice logs of journals (they are small),
    // and what cannot be read twice (a pipe, the standard input, a FIFO).
    std::vector<SessionKey> keys;
    std::map<std::size_t, std::string> keptLogs;
    Ranks players, dates;
    for (std::size_t f = 0; f < request.files.size(); ++f) {
        const std::string& file = request.files[f];
        auto log = logOf(file, dataFolder, request.dataAdvice, streams.err);
        std::uint32_t ordinal = 0;
        std::vector<SessionKey> fileKeys;
        std::optional<PracticeLogError> error;
        if (log)
            error = scanPracticeLog(log->text, sessionOpeningEvents, [&](PracticeSession&& s, std::size_t events) {
                if (sessionWanted(s, request.filter))
                    fileKeys.push_back({players.of(s.player), dates.of(s.date), s.startTimeOfDayMs, identityOf(s),
                                        static_cast<std::uint32_t>(events), static_cast<std::uint32_t>(f), ordinal});
                ++ordinal;
            });
        if (log && !error) {
            ++sources.files;
            keys.insert(keys.end(), fileKeys.begin(), fileKeys.end());
            if (std::error_code error; log->ofJournal || !std::filesystem::is_regular_file(file, error))
                keptLogs[f] = std::move(log->text);
        } else {
            if (error)
                tellUnread(file, *error, streams.err);
            ++sources.filesLeftOut;
            status = exitJournalMisfit;
        }
    }
    const std::vector<std::uint32_t> playerRank = players.order(), dateRank = dates.order();
    for (SessionKey& key : keys) {
        key.player = playerRank[key.player];
        key.date = dateRank[key.date];
    }

    // Of two saves of one session, the longer.
    std::sort(keys.begin(), keys.end(), [](const SessionKey& x, const SessionKey& y) {
        return std::make_tuple(std::cref(x.identity.id), y.events) < std::make_tuple(std::cref(y.identity.id), x.events);
    });
    const std::size_t before = keys.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool duplicate = false;
        for (std::size_t j = kept; j-- > 0 && keys[j].identity.id == keys[i].identity.id;)
            duplicate = duplicate || sameSession(keys[j].identity, keys[i].identity);
        if (duplicate)
            continue;
        if (kept != i)
            keys[kept] = std::move(keys[i]);
        ++kept;
    }
    keys.resize(kept);
    keys.shrink_to_fit();
    std::sort(keys.begin(), keys.end(), [](const SessionKey& x, const SessionKey& y) {
        return std::tie(x.player, x.date, x.start, x.identity.id, x.file, x.ordinal) <
               std::tie(y.player, y.date, y.start, y.identity.id, y.file, y.ordinal);
    });

    // Then each player's sessions in full, the players shared out among the
    // cores, and each player's part of the outputs written as soon as those
    // before are: a few players' tallies are held at once, never the school's.
    std::vector<std::span<const SessionKey>> runs;  // each player's keys
    for (std::size_t from = 0, to = 0; from < keys.size(); from = to) {
        while (to < keys.size() && keys[to].player == keys[from].player)
            ++to;
        runs.push_back(std::span(keys).subspan(from, to - from));
    }
    // One worker at least, also when no session is wanted and there is no player.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::clamp<std::size_t>(runs.size(), 1, 8));
    const std::size_t ahead = 2 * workers;  // players done but not yet written, at most
    std::vector<std::optional<TallyPart>> done(runs.size());
    std::mutex lock;
    std::condition_variable changed;
    std::size_t next = 0, written = 0;  // players
    // What a thread threw (no memory left): the others stop, and it goes on
    // to the program's one line once every thread is joined.
    std::exception_ptr failure;
    const auto stopAll = [&] {
        std::lock_guard held(lock);
        if (!failure)
            failure = std::current_exception();
        next = runs.size();
        changed.notify_all();
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            try {
                for (;;) {
                    std::unique_lock held(lock);
                    changed.wait(held, [&] { return next == runs.size() || next < written + ahead; });
                    if (next == runs.size())
                        return;
                    const std::size_t run = next++;
                    held.unlock();
                    TallyPart part;
                    tallyKeys(runs[run], request, keptLogs, part);
                    held.lock();
                    done[run] = std::move(part);
                    changed.notify_all();
                }
            } catch (...) {
                stopAll();
            }
        });
    const auto joinAll = [&] {
        for (std::thread& thread : threads)
            thread.join();
        if (failure)
            std::rethrow_exception(failure);
    };

    ReportStream stream(request, runInputs(dataFolder, request.files));
    ReportCounts counts;
    counts.duplicatesLeftOut = static_cast<int>(before - keys.size());
    std::set<std::size_t> unread;
    for (std::size_t run = 0; run < runs.size(); ++run) try {
        std::unique_lock held(lock);
        changed.wait(held, [&] { return done[run].has_value() || failure; });
        if (failure)
            break;
        TallyPart part = std::move(*done[run]);
        done[run].reset();
        written = run + 1;
        changed.notify_all();
        held.unlock();
        // A file left out is told once, whichever players' sessions it held.
        for (const auto& [file, why] : part.unread)
            if (unread.insert(file).second)
                streams.err << why;
        for (const PlayerTally& player : part.tally.players) {
            ++counts.players;
            counts.sessions += player.sessions.size();
            stream.add(player, streams.err);
        }
    } catch (...) {
        stopAll();
        break;
    }
    joinAll();
    sources.files -= static_cast<int>(unread.size());
    sources.filesLeftOut += static_cast<int>(unread.size());
    if (!unread.empty())
        status = exitJournalMisfit;
    return stream.finish(counts, sources, status, streams.out, streams.err);
}

}  // namespace app

#include "practice/log/PracticeLogReader.h"

#include <array>
#include <span>

#include "machine/CalendarDate.h"
#include "machine/WholeNumber.h"
#include "practice/log/PracticeLogFormat.h"
#include "practice/names/SafeText.h"

namespace app {

namespace pl = practicelog;

namespace {

// The words of a line; a line of more words than any event has keeps the
// rest in the last, so that it does not read.
struct Words {
    static constexpr std::size_t most = 8;
    std::array<std::string_view, most> word{};
    std::size_t count = 0;
    std::size_t size() const { return count; }
    std::string_view operator[](std::size_t i) const { return word[i]; }
};

Words wordsOf(std::string_view line)
{
    Words words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (words.count == Words::most - 1) {
            words.word[words.count++] = line.substr(at);
            break;
        }
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        if (end > at)
            words.word[words.count++] = line.substr(at, end - at);
        at = end + 1;
    }
    return words;
}

// "HH:MM:SS.mmm" as ms since midnight.
std::optional<std::int64_t> clockMsOf(std::string_view text)
{
    if (text.size() != 12 || text[2] != ':' || text[5] != ':' || text[8] != '.')
        return std::nullopt;
    auto h = machine::wholeNumber<int>(text.substr(0, 2), 0, 23), m = machine::wholeNumber<int>(text.substr(3, 2), 0, 59),
         s = machine::wholeNumber<int>(text.substr(6, 2), 0, 59), ms = machine::wholeNumber<int>(text.substr(9, 3), 0, 999);
    if (!h || !m || !s || !ms)
        return std::nullopt;
    return ((*h * 60LL + *m) * 60 + *s) * 1000 + *ms;
}

bool isEventLine(std::string_view text) { return !text.empty() && text[0] >= '0' && text[0] <= '9'; }

// Reads one session after another; a line at a time.
class Reader {
public:
    Reader(std::string_view bytes, const ScannedSession& take, std::size_t eventsRead, const LaterSession& later)
        : bytes_(bytes), take_(take), later_(later), eventsRead_(eventsRead)
    {
    }

    // The reason the line, which begins at `at` in the bytes, does not read, or empty.
    std::string line(std::string_view text, std::size_t at, int number)
    {
        lineAt_ = at;
        if (text.starts_with(pl::magic))
            return beginSession(text, number);
        if (leftOut_)
            return laterLine(text);
        if (!session_)
            return "not a practice log: it begins with \"" + std::string(pl::magic) + "\"";
        if (inHeader_ && !isEventLine(text))
            return header(text);
        if (inHeader_) {
            inHeader_ = false;
            if (session_->id.empty() || session_->date.empty())
                return "the header names no " + std::string(session_->id.empty() ? "session id" : "start");
        }
        if (session_->closed)
            return "a line after the session's end";
        return event(wordsOf(text), ++events_ <= eventsRead_);
    }

    // A session whose header was cut off holds nothing to report.
    void end(std::size_t at)
    {
        if (session_ && headerWhole())
            take_(std::move(*session_), events_, bytes_.substr(sessionAt_, at - sessionAt_));
        if (leftOut_ && later_) {
            leftOut_->lines = bytes_.substr(sessionAt_, at - sessionAt_);
            later_(*leftOut_);
        }
        session_.reset();
        leftOut_.reset();
    }

    bool headerWhole() const { return !session_ || (!session_->id.empty() && !session_->date.empty()); }

private:
    std::string beginSession(std::string_view text, int number)
    {
        if (session_ && !headerWhole())
            return "a new session before the header of the last one was whole";
        end(lineAt_);
        sessionAt_ = lineAt_;
        const std::string_view rest = text.substr(pl::magic.size());
        if (!rest.starts_with(' '))
            return "not a practice log's first line";
        auto version = machine::wholeNumber<int>(rest.substr(1), 1, 1000000);
        if (!version)
            return "the format's version is not a number";
        if (*version > pl::version) {
            // Left out alone: its lines may mean what this reader cannot know,
            // and the sessions after it are read as ever.
            leftOut_.emplace();
            leftOut_->line = number;
            leftOut_->version = *version;
            leftOut_->why = "written in version " + std::to_string(*version) +
                            " of the practice log; this program reads up to " + std::to_string(pl::version);
            inHeader_ = true;
            return {};
        }
        session_.emplace();
        session_->formatVersion = *version;
        inHeader_ = true;
        events_ = 0;
        lastMs_ = 0;
        pausedMs_ = 0;
        inGame_ = false;
        return {};
    }

    // A later version's session: only its player and id, to name it.
    std::string laterLine(std::string_view text)
    {
        if (inHeader_ && !isEventLine(text)) {
            const std::size_t space = text.find(' ');
            const std::string_view word = text.substr(0, space);
            const std::string_view value = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
            if (word == pl::playerWord)
                leftOut_->player = value;
            else if (word == pl::sessionWord)
                leftOut_->id = value;
        } else {
            inHeader_ = false;
        }
        return {};
    }

    // A header line of a word this reader does not know is left: a later
    // writer of the same version may add one.
    std::string header(std::string_view text)
    {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        const std::string_view value = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        if (value.size() > pl::longestHeaderValue)
            return "the header's \"" + std::string(word) + "\" is longer than " + std::to_string(pl::longestHeaderValue) +
                   " bytes";
        if (word == pl::programWord)
            session_->program = value;
        else if (word == pl::playerWord)
            session_->player = value;
        else if (word == pl::sessionWord) {
            if (value.empty())
                return "a session needs its id";
            session_->id = value;
        } else if (word == pl::startWord || (word == pl::utcWord && session_->formatVersion >= 2)) {
            const auto words = wordsOf(value);
            std::optional<std::int64_t> clock;
            if (words.size() < 2 || !machine::isCalendarDate(words[0]) || !(clock = clockMsOf(words[1])))
                return "the " + std::string(word == pl::startWord ? "start" : "start in UTC") +
                       " is a date and a time of day: YYYY-MM-DD HH:MM:SS.mmm";
            if (word == pl::startWord) {
                session_->date = words[0];
                session_->startTimeOfDayMs = *clock;
            } else {
                session_->utcStart = std::string(words[0]) + ' ' + std::string(words[1]);
            }
        }
        return {};
    }

    // Read whether kept or not, so that a fault anywhere shows.
    std::string event(const Words& words, bool keep)
    {
        if (words.size() < 2)
            return "an event is a time and a word";
        auto ms = machine::wholeNumber<std::int64_t>(words[0], 0, pl::longestSessionMs);
        if (!ms)
            return "an event begins with its time in ms, within " + std::to_string(pl::longestSessionMs) + " ms";
        // The game's clock never runs backwards, so neither do a session's times.
        if (*ms < lastMs_)
            return "an event's time is before the time of the event before it";
        lastMs_ = *ms;
        const std::string_view word = words[1];
        if (word == pl::closeWord) {
            session_->closed = true;
            return {};
        }
        const pl::EventFormat* format = pl::eventFormatOf(word);
        if (format && format->since > session_->formatVersion)
            format = nullptr;
        // A word this reader does not know is left: a later writer of the
        // same version may add one, and its readers read on.
        if (!format)
            return {};
        if (!inGame_ && format->inGameOnly)
            return "\"" + std::string(word) + "\" outside a game";
        PracticeEvent e;
        e.ms = *ms;
        if (auto why = pl::readEventWords(*format, std::span(words.word).subspan(2, words.size() - 2), e))
            return *why;
        if (e.kind == PracticeEventKind::Pause && (pausedMs_ += e.pausedMs) > pl::longestSessionMs)
            return "the session's pauses come to more than " + std::to_string(pl::longestSessionMs) + " ms";
        if (e.kind == PracticeEventKind::Game)
            inGame_ = true;
        else if (e.kind == PracticeEventKind::End)
            inGame_ = false;
        if (keep)
            session_->events.push_back(e);
        return {};
    }

    std::string_view bytes_;
    const ScannedSession& take_;
    const LaterSession& later_;
    std::optional<LaterVersionSession> leftOut_;  // a session of a later version, being passed over
    bool inHeader_ = false;
    std::size_t lineAt_ = 0, sessionAt_ = 0;
    std::size_t eventsRead_;
    std::size_t events_ = 0;  // event lines of the session so far
    std::optional<PracticeSession> session_;
    std::int64_t lastMs_ = 0;    // the time of the session's last event
    std::int64_t pausedMs_ = 0;  // the session's pauses so far
    bool inGame_ = false;
};

}  // namespace

std::string laterSessionName(const LaterVersionSession& later)
{
    // Shown on a terminal and in the page: the id and the name as every view shows them.
    return "session " + (later.id.empty() ? std::string("with no id") : shownText(later.id)) + " of " +
           (later.player.empty() ? std::string("(no name)") : shownText(later.player)) + ": " + later.why;
}

bool isPracticeLog(std::string_view bytes)
{
    return bytes.starts_with(pl::magic);
}

std::optional<PracticeLogError> scanPracticeLog(std::string_view bytes, std::size_t events, const ScannedSession& take,
                                                const LaterSession& later)
{
    Reader reader(bytes, take, events, later);
    int number = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t lineAt = at;
        const std::size_t newline = bytes.find('\n', at);
        const bool cut = newline == std::string_view::npos;
        std::string_view text = bytes.substr(at, (cut ? bytes.size() : newline) - at);
        at = cut ? bytes.size() : newline + 1;
        ++number;
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        // Every line is written with its end: one without was cut off by a
        // write that never finished, and may read as something it was not.
        if (cut)
            break;
        if (text.empty())
            continue;
        std::string why = reader.line(text, lineAt, number);
        if (!why.empty())
            return PracticeLogError{number, why};
    }
    reader.end(bytes.size());
    return std::nullopt;
}

std::optional<PracticeLogError> readPracticeLog(std::string_view bytes,
                                                const std::function<void(PracticeSession&&)>& take,
                                                const LaterSession& later)
{
    return scanPracticeLog(
        bytes, SIZE_MAX, [&take](PracticeSession&& session, std::size_t, std::string_view) { take(std::move(session)); },
        later);
}

PracticeLogRead readPracticeLog(std::string_view bytes)
{
    PracticeLogRead read;
    read.error = readPracticeLog(
        bytes, [&](PracticeSession&& session) { read.sessions.push_back(std::move(session)); },
        [&](const LaterVersionSession& later) {
            read.leftOut.push_back(later);
            read.leftOut.back().lines = {};
        });
    return read;
}

}  // namespace app

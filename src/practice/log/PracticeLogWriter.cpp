#include "practice/log/PracticeLogWriter.h"

#include <cstdio>

#include "play/GameSetup.h"
#include "practice/log/PracticeLogFormat.h"

namespace app {

namespace pl = practicelog;

std::optional<int> addendOf(const std::string& text)
{
    if (text.size() != 1)
        return std::nullopt;
    if (text[0] == 'O')
        return 0;
    if (text[0] >= '1' && text[0] <= '9')
        return text[0] - '0';
    return std::nullopt;
}

namespace {

// A name on one line: control characters would break the line apart.
std::string oneLine(std::string_view text)
{
    std::string line;
    for (char c : text)
        line += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return line;
}

}  // namespace

std::string practiceSessionId(std::string_view date, std::int64_t timeOfDayAtStartMicros, std::optional<int> seed)
{
    std::string id;
    for (char c : date)
        if (c != '-')
            id += c;
    const std::int64_t seconds = timeOfDayAtStartMicros / 1000000;
    char text[48];
    std::snprintf(text, sizeof text, "-%02d%02d%02d.%06d", static_cast<int>(seconds / 3600 % 100),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60),
                  static_cast<int>(timeOfDayAtStartMicros % 1000000));
    id += text;
    if (seed)
        id += "-s" + std::to_string(*seed);
    return id;
}

std::string practiceHeaderText(const PracticeHeader& header)
{
    const std::int64_t ms = header.startTimeOfDayMicros / 1000;
    const std::int64_t seconds = ms / 1000;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d.%03d", static_cast<int>(seconds / 3600 % 100),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60), static_cast<int>(ms % 1000));
    std::string text;
    text += std::string(pl::magic) + ' ' + std::to_string(pl::version) + '\n';
    text += std::string(pl::programWord) + ' ' + oneLine(header.program) + '\n';
    text += std::string(pl::playerWord) + ' ' + oneLine(header.player) + '\n';
    text += std::string(pl::sessionWord) + ' ' + oneLine(header.id) + '\n';
    text += std::string(pl::startWord) + ' ' + oneLine(header.date) + ' ' + clock + '\n';
    if (!header.utcStart.empty())
        text += std::string(pl::utcWord) + ' ' + oneLine(header.utcStart) + '\n';
    return text;
}

PracticeLogWriter::PracticeLogWriter(const PracticeHeader& header, PracticeSink sink,
                                     std::function<std::int64_t()> clockMicros, std::function<std::int64_t()> pausedMicros,
                                     bool onlyPlayed)
    : sink_(std::move(sink)), clock_(std::move(clockMicros)), paused_(std::move(pausedMicros)), originMicros_(clock_()),
      onlyPlayed_(onlyPlayed)
{
    if (paused_)
        pausedMicros_ = paused_();
    pending_ = practiceHeaderText(header);
    flush();
}

std::int64_t PracticeLogWriter::nowMs() const
{
    return (clock_() - originMicros_) / 1000;
}

void PracticeLogWriter::line(std::int64_t ms, const PracticeEvent& event)
{
    line(ms, pl::eventText(event));
}

void PracticeLogWriter::line(std::int64_t ms, std::string_view text)
{
    pending_ += std::to_string(ms);
    pending_ += ' ';
    pending_ += text;
    pending_ += '\n';
}

void PracticeLogWriter::flush()
{
    if (pending_.empty() || (onlyPlayed_ && !played_))
        return;
    sink_(pending_);
    pending_.clear();
}

void PracticeLogWriter::shipAppears(const play::ColumnState& ship, int column, std::int64_t ms)
{
    auto a = addendOf(ship.firstAddendText), b = addendOf(ship.secondAddendText);
    if (a && b)
        line(ms, {.kind = PracticeEventKind::Ship, .column = column, .a = *a, .b = *b});
}

void PracticeLogWriter::shot(std::int64_t ms, int column, int answer, bool hit, const play::GameSettings& settings)
{
    line(ms, {.kind = PracticeEventKind::Shot, .column = column, .answer = answer, .hit = hit,
              .answerSet = settings.joystickControl != 0});
}

void PracticeLogWriter::endGame(std::int64_t ms, GameEnding ending)
{
    if (ending != GameEnding::Unfinished)
        line(ms, {.kind = PracticeEventKind::End, .ending = ending});
    inGame_ = false;
}

void PracticeLogWriter::afterPass(const play::GameRecords& records, const play::PassView& pass)
{
    const std::int64_t now = nowMs();
    // A pause since the last pass: the day's clock went on meanwhile. Whole
    // ms are written and the rest kept for the next.
    if (paused_) {
        const std::int64_t pausedMs = (paused_() - pausedMicros_) / 1000;
        if (pausedMs > 0) {
            pausedMicros_ += pausedMs * 1000;
            line(lastPassMs_, {.kind = PracticeEventKind::Pause, .pausedMs = pausedMs});
        }
    }
    if (!inGame_) {
        inGame_ = true;
        played_ = true;
        wave_ = 0;
        standColumn_ = 0;
        line(now, {.kind = PracticeEventKind::Game, .settings = records.settings});
    }
    // The ships of a new wave were drawn just before its first pass; what a
    // pass read from the keys or the stick came when the pass before it ended.
    const bool firstOfWave = pass.gameBefore.waveCount != wave_;
    if (firstOfWave) {
        wave_ = pass.gameBefore.waveCount;
        line(now, {.kind = PracticeEventKind::Wave, .wave = wave_});
        for (int column = 1; column <= play::columnCount; ++column)
            shipAppears(pass.columnsBefore[static_cast<std::size_t>(column)], column, now);
    }
    const std::int64_t passBegan = firstOfWave ? now : lastPassMs_;
    lastPassMs_ = now;
    // Where the launcher stood as the pass began (a new wave puts it in a
    // column of its own), then where the pass's key or stick moved it.
    for (int stands : {static_cast<int>(pass.gameBefore.launcherColumn), static_cast<int>(records.game.launcherColumn)})
        if (stands != standColumn_ && stands != 0) {
            standColumn_ = stands;
            line(passBegan, {.kind = PracticeEventKind::Stand, .column = standColumn_});
        }

    // An answer key as typed, with the answer it leaves: a try at a sum
    // is timed to the first one.
    if (pass.answerKey != 0 && pass.result == play::PassResult::Next)
        line(passBegan, {.kind = PracticeEventKind::Key, .answer = records.game.answer, .key = pass.answerKey});

    const int column = pass.gameBefore.launcherColumn;
    switch (pass.result) {
    case play::PassResult::Hit:
        shot(passBegan, column, records.game.answer, true, records.settings);
        shipAppears(records.columns[static_cast<std::size_t>(column)], column, now);
        break;
    case play::PassResult::Miss: shot(passBegan, column, records.game.answer, false, records.settings); break;
    case play::PassResult::RunTimeOver: endGame(now, GameEnding::RunTimeOver); break;
    case play::PassResult::EndedWithT: endGame(now, GameEnding::EndedWithT); break;
    case play::PassResult::Leave: endGame(now, GameEnding::LeftProgram); break;
    case play::PassResult::Crash:
        line(now, {.kind = PracticeEventKind::Crash, .column = records.game.descendingColumn});
        if (records.game.waveCount >= play::wavesPerGame)
            endGame(now, GameEnding::ThirdCrash);
        break;
    case play::PassResult::Next: break;
    }
    misses_ = records.game.misses;
    flush();
}

void PracticeLogWriter::finish(const play::GameRecords& records, GameEnding gameInProgress)
{
    // The last pass is the last moment a replay of the session knows as the
    // game lived it; what the host's clock says after it is its own.
    const std::int64_t now = lastPassMs_;
    if (inGame_) {
        // The program ended inside the pass of a miss (during its pause):
        // the screen counts it, and so does the log.
        if (records.game.misses > misses_)
            shot(lastPassMs_, records.game.launcherColumn, records.game.answer, false, records.settings);
        endGame(now, gameInProgress);
    }
    if (gameInProgress != GameEnding::Unfinished)
        line(now, pl::closeWord);
    flush();
    pending_.clear();
}

}  // namespace app

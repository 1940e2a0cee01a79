#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "play/Play.h"
#include "practice/log/PracticeSession.h"

namespace app {

// Where the practice log goes: whole lines, as they happen. The receiver may
// batch them; every chunk it is handed ends with a line's end. It is set in
// three places: the desktop's kept session file (keepSession,
// practice/store/KeptPractice.cpp, for --keep-practice), the page's database
// (web_main.cpp hands each chunk to web/practice.js), and a string for a
// journal replayed into its log (app/JournalPractice.cpp, for --report).
using PracticeSink = std::function<void(std::string_view chunk)>;

// What the header of a session's log says.
struct PracticeHeader {
    std::string program;
    std::string player;
    std::string id;
    std::string date;  // YYYY-MM-DD
    std::int64_t startTimeOfDayMicros = 0;
    std::string utcStart;  // YYYY-MM-DD HH:MM:SS.mmm; none for a journal of the first form
};

// A ship's addend as drawn: one digit, zero as the letter O.
std::optional<int> addendOf(const std::string& text);

// The session's id: its local date and time of day at start, and the seed
// given on the command line, so that a journal replayed and the log written
// live of the same session have the same one.
std::string practiceSessionId(std::string_view date, std::int64_t timeOfDayAtStartMicros, std::optional<int> seed);

// The header's lines, the first of them naming the format and its version.
std::string practiceHeaderText(const PracticeHeader& header);

// Watches the passes of a game as it is played (or replayed) and writes its
// practice log: each game and wave, the ships shown, the launcher coming to a
// column, each shot. clockMicros is the session's time of the pass just run,
// read without asking the game's host anything it would record.
class PracticeLogWriter final : public play::PassObserver {
public:
    // Hands the header to the sink at once, or with onlyPlayed at the
    // first game, so that a session without a game leaves nothing to keep.
    // pausedMicros, when given, is the real time the clock has stood still
    // so far (the Pause key).
    PracticeLogWriter(const PracticeHeader& header, PracticeSink sink, std::function<std::int64_t()> clockMicros,
                      std::function<std::int64_t()> pausedMicros = {}, bool onlyPlayed = false);

    void afterPass(const play::GameRecords& records, const play::PassView& pass) override;
    // The program has ended with the records as they are: a miss already
    // counted on the screen is written, a game still going ends as given
    // (left, or unfinished when a journal stopped short), and the session
    // closes unless it stopped short.
    void finish(const play::GameRecords& records, GameEnding gameInProgress);
    // A game has begun and not yet ended.
    bool inGame() const { return inGame_; }

private:
    std::int64_t nowMs() const;
    void line(std::int64_t ms, const PracticeEvent& event);
    void line(std::int64_t ms, std::string_view text);
    void flush();
    void shipAppears(const play::ColumnState& ship, int column, std::int64_t ms);
    void shot(std::int64_t ms, int column, int answer, bool hit, const play::GameSettings& settings);
    void endGame(std::int64_t ms, GameEnding ending);

    PracticeSink sink_;
    std::function<std::int64_t()> clock_;
    std::function<std::int64_t()> paused_;
    std::int64_t pausedMicros_ = 0;  // as written so far
    std::int64_t originMicros_ = 0;
    std::string pending_;
    bool onlyPlayed_ = false;
    bool played_ = false;  // a game has begun
    bool inGame_ = false;
    int wave_ = 0;
    int standColumn_ = 0;
    int misses_ = 0;  // as the records had them after the last pass
    std::int64_t lastPassMs_ = 0;
};

}  // namespace app

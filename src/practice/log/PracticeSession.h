#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/GameRecords.h"

namespace app {

// How a game ended. A game whose end the log does not hold is unfinished.
enum class GameEnding { RunTimeOver, EndedWithT, ThirdCrash, LeftProgram, Unfinished };

enum class PracticeEventKind {
    Game,   // a game starts, with its settings
    Wave,   // a wave starts
    Ship,   // a ship appears in a column with its sum a + b
    Stand,  // the launcher comes to stand in a column
    Shot,   // a shot from a column with an answer
    Pause,  // the game stood still for pausedMs (the Pause key)
    End,    // the game ends
    Key,    // an answer key as typed: key, and the answer it leaves
    Crash,  // the ship of the column crashed onto the launcher
};

// One thing the game showed or the child did, at ms from the session's start
// on the game's clock, which stands still while the game is paused.
struct PracticeEvent {
    std::int64_t ms = 0;
    PracticeEventKind kind = PracticeEventKind::Game;
    int column = 0;          // Ship, Stand, Shot: 1..5
    int a = 0;               // Ship
    int b = 0;               // Ship
    int answer = 0;          // Shot, Key
    char key = 0;            // Key: '0'..'9', 'K' (the answer one up) or 'X' (one down)
    bool hit = false;        // Shot
    bool answerSet = false;  // Shot: the game set the answer (joystick mode)
    int wave = 0;            // Wave: 1..3
    std::int64_t pausedMs = 0;                // Pause
    play::GameSettings settings{};            // Game
    GameEnding ending = GameEnding::Unfinished;  // End
    bool operator==(const PracticeEvent&) const = default;
};

// One run of the program as its practice log tells it.
struct PracticeSession {
    int formatVersion = 0;
    std::string program;  // the version that wrote it
    std::string player;
    std::string id;       // the same for every save of the same session
    std::string date;     // YYYY-MM-DD, local, at the start
    std::int64_t startTimeOfDayMs = 0;
    std::string utcStart;  // YYYY-MM-DD HH:MM:SS.mmm (since version 2)
    std::vector<PracticeEvent> events;
    bool closed = false;  // the log holds the program's end
    bool operator==(const PracticeSession&) const = default;
};

}  // namespace app

#pragma once

namespace play {

// What one play-loop pass, or the step that ended it, came to. The loop acts
// on it, so control never passes by calling back into the loop.
enum class PassResult {
    Next,      // go on with the next pass
    Hit,       // a shot destroyed a ship: back to the loop entry
    Miss,      // a wrong shot: the next pass makes that ship descend
    Crash,     // a ship crashed onto the launcher: the next wave set-up
    RunTimeOver,  // the game is over, its time up: the score screen
    EndedWithT,   // the game is over, ended with T: the score screen
    Leave,        // Ctrl-C: the program ends
};

// Whether the pass ended the game for the score screen, by either cause.
constexpr bool isGameOver(PassResult result)
{
    return result == PassResult::RunTimeOver || result == PassResult::EndedWithT;
}

}  // namespace play

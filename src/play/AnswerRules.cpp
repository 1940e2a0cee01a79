#include "play/AnswerRules.h"

namespace play {

namespace {

// The largest sum of two addends; the answer keys step within 0..18.
constexpr int largestSum = 18;
// Two digit keys give at most this.
constexpr int largestAnswer = 19;

}  // namespace

std::int16_t answerUp(std::int16_t answer)
{
    int up = answer + 1;
    return static_cast<std::int16_t>(up > largestSum ? 0 : up);
}

std::int16_t answerDown(std::int16_t answer)
{
    int down = answer - 1;
    return static_cast<std::int16_t>(down < 0 ? largestSum : down);
}

void enterDigit(GameState& game, int digit)
{
    if (game.freshAnswer == -1) {
        game.answer = static_cast<std::int16_t>(digit);
        game.freshAnswer = 0;
    } else if (game.answer < 10) {
        int extended = game.answer * 10 + digit;
        game.answer = static_cast<std::int16_t>(extended > largestAnswer ? digit : extended);
    } else {
        game.answer = static_cast<std::int16_t>(digit);
    }
}

}  // namespace play

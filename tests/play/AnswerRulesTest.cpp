/*
 * Checks the arithmetic of the player's answer, first by single steps up and down, then by typed
 * digits applied to a GameState.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "play/AnswerRules.h"

namespace {

TEST(AnswerRules, UpAndDownWrapWithinZeroTo18)
{
    struct Case {
        int up;
        int down;
        int answer;
    };
    // Steps go round 0 to 18, yet digits can enter 19, so it needs an answer too: up gives 0 and
    // down gives 18.
    const Case cases[] = {{1, 18, 0}, {2, 0, 1}, {10, 8, 9}, {18, 16, 17}, {0, 17, 18}, {0, 18, 19}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.up, play::answerUp(static_cast<std::int16_t>(c.answer))) << c.answer;
        EXPECT_EQ(c.down, play::answerDown(static_cast<std::int16_t>(c.answer))) << c.answer;
    }
}

TEST(AnswerRules, DigitKeysBuildAnswersUpTo19)
{
    struct Case {
        std::vector<int> answers;  // after each digit
        std::string_view digits;
        int startAnswer;
        int startFresh;
    };
    // A digit is joined to the answer as ten times the old one plus the digit. If that passes 19,
    // the digit stands alone: 1, 15, then 153 becomes 3. A startFresh of -1 drops the old answer
    // first, so 4 after 12 gives 4.
    const Case cases[] = {
        {{1, 15}, "15", 7, -1},    {{2, 5}, "25", 7, -1},          {{1, 15, 3}, "153", 7, -1},
        {{0, 7}, "07", 12, -1},    {{1, 19}, "19", 0, -1},         {{2, 0}, "20", 0, -1},
        {{14}, "4", 1, 0},         {{4}, "4", 12, 0},              {{9, 9}, "99", 3, -1},
        {{1, 10, 0, 0}, "1000", 5, -1},
    };
    for (const Case& c : cases) {
        play::GameState game;
        game.answer = static_cast<std::int16_t>(c.startAnswer);
        game.freshAnswer = static_cast<std::int16_t>(c.startFresh);
        std::vector<int> answers;
        for (char digit : c.digits) {
            play::enterDigit(game, digit - '0');
            answers.push_back(game.answer);
        }
        EXPECT_EQ(c.answers, answers) << c.digits << " from " << c.startAnswer;
        EXPECT_EQ(0, game.freshAnswer) << c.digits;
    }
}

}  // namespace

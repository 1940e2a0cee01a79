#include "practice/log/PracticeLogFormat.h"

#include <array>
#include <utility>

namespace app::practicelog {

namespace {

constexpr std::array<std::pair<GameEnding, std::string_view>, 4> endingWords{{
    {GameEnding::RunTimeOver, "time"},
    {GameEnding::EndedWithT, "t"},
    {GameEnding::ThirdCrash, "crashes"},
    {GameEnding::LeftProgram, "left"},
}};

}  // namespace

std::string_view endingWord(GameEnding ending)
{
    for (const auto& [known, word] : endingWords)
        if (known == ending)
            return word;
    return {};
}

std::optional<GameEnding> endingOfWord(std::string_view word)
{
    for (const auto& [ending, known] : endingWords)
        if (known == word)
            return ending;
    return std::nullopt;
}

}  // namespace app::practicelog

#include "play/ClockText.h"

namespace play {

namespace {

// The two-digit number at characters first and first + 1; a text too short
// for it reads as 0.
std::int16_t twoDigits(std::string_view text, std::size_t first)
{
    if (text.size() < first + 2)
        return 0;
    return static_cast<std::int16_t>((text[first] - '0') * 10 + (text[first + 1] - '0'));
}

// Right after a descent step or a hit the counter is at most this, so the
// passes that follow them cannot end the game by time.
constexpr int timeUpTickFloor = 10;

}  // namespace

ClockReading readClock(std::string_view clockText) { return {twoDigits(clockText, 3), twoDigits(clockText, 6)}; }

bool runTimeOver(const GameState& game, ClockReading now)
{
    if (game.tickCounter <= timeUpTickFloor)
        return false;
    int minutesLeft = game.endMinute - now.minute;
    return minutesLeft < 0 || (minutesLeft == 0 && now.second >= game.startSecond);
}

std::optional<machine::ClockTime> runEndTime(const GameState& game)
{
    // Every game sets the clock to 00:00:00 at its start, so the run ends within the hour.
    if (game.endMinute < 0 || game.endMinute > 59 || game.startSecond < 0 || game.startSecond > 59)
        return std::nullopt;
    return machine::ClockTime{0, game.endMinute, game.startSecond};
}

}  // namespace play

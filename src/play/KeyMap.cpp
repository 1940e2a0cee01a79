#include "play/KeyMap.h"

#include <array>

namespace play {

namespace {

struct PositionRange {
    int first;
    int last;
    KeyAction action;
};

// The layout of keyboardKeyMap: "KkSsXxMmTtIiWw JjAa<," code 0 "KLlDd>." code 0
// "M0123456789" code 3. The K at 23 and the M at 31 only complete the cursor
// keys' texts: a lone K or M is found earlier, at 1 or 7.
constexpr std::array keyboardPositions{
    PositionRange{1, 4, KeyAction::AnswerUp},       PositionRange{5, 8, KeyAction::AnswerDown},
    PositionRange{9, 10, KeyAction::EndGame},       PositionRange{11, 15, KeyAction::Fire},
    PositionRange{16, 22, KeyAction::LauncherLeft}, PositionRange{23, 23, KeyAction::None},
    PositionRange{24, 30, KeyAction::LauncherRight}, PositionRange{31, 31, KeyAction::None},
    PositionRange{32, 41, KeyAction::Digit},        PositionRange{42, 42, KeyAction::Leave},
};
constexpr int firstDigitPosition = 32;

// joystickKeyMap: "Tt" code 3.
constexpr std::array joystickPositions{
    PositionRange{1, 2, KeyAction::EndGame},
    PositionRange{3, 3, KeyAction::Leave},
};

template <std::size_t N>
KeyAction actionAt(const std::array<PositionRange, N>& ranges, int position)
{
    for (const PositionRange& range : ranges)
        if (position >= range.first && position <= range.last)
            return range.action;
    return KeyAction::None;
}

}  // namespace

int keyMapPosition(std::string_view keyMap, std::string_view key)
{
    if (key.empty())
        return 0;
    std::size_t at = keyMap.find(key);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

KeyCommand keyboardCommand(int position)
{
    KeyAction action = actionAt(keyboardPositions, position);
    return {action, action == KeyAction::Digit ? position - firstDigitPosition : 0};
}

KeyAction joystickModeAction(int position) { return actionAt(joystickPositions, position); }

}  // namespace play

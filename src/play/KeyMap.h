#pragma once

#include <string_view>

namespace play {

enum class KeyAction { None, AnswerUp, AnswerDown, EndGame, Fire, LauncherLeft, LauncherRight, Digit, Leave };

struct KeyCommand {
    KeyAction action = KeyAction::None;
    int digit = 0;  // 0..9 for KeyAction::Digit
    bool operator==(const KeyCommand&) const = default;
};

// Position 1.. of the key's first occurrence in the key map, 0 when it is not
// there. An extended key (code 0 and its scan code) is found where code 0 is
// followed by its scan code. No key is found nowhere.
int keyMapPosition(std::string_view keyMap, std::string_view key);

// What a position of keyboardKeyMap does.
KeyCommand keyboardCommand(int position);

// What a position of joystickKeyMap does.
KeyAction joystickModeAction(int position);

}  // namespace play

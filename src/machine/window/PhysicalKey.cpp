/*
 * Maps the code string of a web keyboard event to a key by its place on the keyboard. The lookup
 * walks one constant table from the top and stops at the first equal name, so no state is kept
 * between calls.
 */
#include "machine/window/PhysicalKey.h"

#include <utility>

namespace machine::window {

namespace {

using enum PhysicalKey;

// Every key of the enum but Unidentified has a row; a key added there needs one here too, since
// nothing checks that the two agree. Two names may share a key: OSLeft and MetaLeft both give
// MetaLeft, so a key does not lead back to a single name.
constexpr std::pair<std::string_view, PhysicalKey> keyNames[] = {
    {"KeyA", KeyA}, {"KeyB", KeyB}, {"KeyC", KeyC}, {"KeyD", KeyD}, {"KeyE", KeyE}, {"KeyF", KeyF},
    {"KeyG", KeyG}, {"KeyH", KeyH}, {"KeyI", KeyI}, {"KeyJ", KeyJ}, {"KeyK", KeyK}, {"KeyL", KeyL},
    {"KeyM", KeyM}, {"KeyN", KeyN}, {"KeyO", KeyO}, {"KeyP", KeyP}, {"KeyQ", KeyQ}, {"KeyR", KeyR},
    {"KeyS", KeyS}, {"KeyT", KeyT}, {"KeyU", KeyU}, {"KeyV", KeyV}, {"KeyW", KeyW}, {"KeyX", KeyX},
    {"KeyY", KeyY}, {"KeyZ", KeyZ},
    {"Digit1", Digit1}, {"Digit2", Digit2}, {"Digit3", Digit3}, {"Digit4", Digit4}, {"Digit5", Digit5},
    {"Digit6", Digit6}, {"Digit7", Digit7}, {"Digit8", Digit8}, {"Digit9", Digit9}, {"Digit0", Digit0},
    {"Enter", Enter}, {"Escape", Escape}, {"Backspace", Backspace}, {"Tab", Tab}, {"Space", Space},
    {"Minus", Minus}, {"Equal", Equal}, {"BracketLeft", BracketLeft}, {"BracketRight", BracketRight},
    {"Backslash", Backslash}, {"Semicolon", Semicolon}, {"Quote", Quote}, {"Backquote", Backquote},
    {"Comma", Comma}, {"Period", Period}, {"Slash", Slash}, {"CapsLock", CapsLock},
    {"F1", F1}, {"F2", F2}, {"F3", F3}, {"F4", F4}, {"F5", F5}, {"F6", F6},
    {"F7", F7}, {"F8", F8}, {"F9", F9}, {"F10", F10}, {"F11", F11}, {"F12", F12},
    {"PrintScreen", PrintScreen}, {"ScrollLock", ScrollLock}, {"Pause", Pause}, {"Insert", Insert},
    {"Home", Home}, {"PageUp", PageUp}, {"Delete", Delete}, {"End", End}, {"PageDown", PageDown},
    {"ArrowRight", ArrowRight}, {"ArrowLeft", ArrowLeft}, {"ArrowDown", ArrowDown}, {"ArrowUp", ArrowUp},
    {"NumLock", NumLock}, {"NumpadDivide", NumpadDivide}, {"NumpadMultiply", NumpadMultiply},
    {"NumpadSubtract", NumpadSubtract}, {"NumpadAdd", NumpadAdd}, {"NumpadEnter", NumpadEnter},
    {"Numpad1", Numpad1}, {"Numpad2", Numpad2}, {"Numpad3", Numpad3}, {"Numpad4", Numpad4},
    {"Numpad5", Numpad5}, {"Numpad6", Numpad6}, {"Numpad7", Numpad7}, {"Numpad8", Numpad8},
    {"Numpad9", Numpad9}, {"Numpad0", Numpad0}, {"NumpadDecimal", NumpadDecimal},
    {"IntlBackslash", IntlBackslash}, {"ContextMenu", ContextMenu},
    {"ControlLeft", ControlLeft}, {"ShiftLeft", ShiftLeft}, {"AltLeft", AltLeft}, {"MetaLeft", MetaLeft},
    {"ControlRight", ControlRight}, {"ShiftRight", ShiftRight}, {"AltRight", AltRight},
    {"MetaRight", MetaRight}, {"OSLeft", MetaLeft}, {"OSRight", MetaRight},  // older browsers' names
};

}  // namespace

std::optional<PhysicalKey> physicalKeyNamed(std::string_view code)
{
    // The whole name must match, length and case included: "F12" passes the row of "F1" and goes
    // on to its own, while "keya" runs through the table and ends at nullopt.
    for (const auto& [name, key] : keyNames)
        if (name == code)
            return key;
    return std::nullopt;
}

}  // namespace machine::window

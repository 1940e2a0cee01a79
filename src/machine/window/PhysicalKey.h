#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace machine::window {

// A key by its place on the keyboard, whatever the layout prints on it. The
// names are those of the web's KeyboardEvent.code, the values the USB HID
// keyboard usages (which SDL's scancodes are too), so that every window
// system's key reaches the same PC key texts.
enum class PhysicalKey : std::uint8_t {
    Unidentified = 0,
    KeyA = 4, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
    KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
    Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter = 40, Escape, Backspace, Tab, Space, Minus, Equal, BracketLeft, BracketRight, Backslash,
    Semicolon = 51, Quote, Backquote, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    ArrowRight = 79, ArrowLeft, ArrowDown, ArrowUp,
    NumLock = 83, NumpadDivide, NumpadMultiply, NumpadSubtract, NumpadAdd, NumpadEnter,
    Numpad1 = 89, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9, Numpad0,
    NumpadDecimal = 99, IntlBackslash, ContextMenu,
    ControlLeft = 224, ShiftLeft, AltLeft, MetaLeft, ControlRight, ShiftRight, AltRight, MetaRight,
};

// The key a KeyboardEvent.code names ("KeyA", "Numpad7", "ArrowLeft"), or
// nothing for a name outside the list above.
std::optional<PhysicalKey> physicalKeyNamed(std::string_view code);

// The modifiers in force when a key went down.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;       // the left Alt
    bool altGraph = false;  // the right Alt, AltGr on many layouts: it types characters
    bool numLock = false;
    bool operator==(const KeyModifiers&) const = default;
};

// A key going down, as every window system can say it: where the key is,
// the modifiers, and the character the layout puts on it unshifted
// (lower case for letters; 0 for keys that type nothing on any layout, such
// as the function keys, the cursor block, the keypad and the modifiers).
struct KeyPress {
    PhysicalKey key = PhysicalKey::Unidentified;
    KeyModifiers modifiers;
    char32_t layoutCharacter = 0;
};

}  // namespace machine::window

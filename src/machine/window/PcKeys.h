#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/Host.h"
#include "machine/window/PhysicalKey.h"
#include "machine/window/Typematic.h"

namespace machine::window {

// What a key going down means to a window host.
enum class KeyMeaning {
    Deliver,           // keyText is the key's PC key text
    AwaitText,         // the text input that follows says what the layout types
    Nothing,           // the key gives no key text (and no text input counts)
    ToggleFullscreen,  // F11 or Alt+Enter: the window's, never the game's
    Screenshot,        // F12 with or without modifiers: the window's too
    Pause,             // Pause without Ctrl: freezes the game until the next key
    CtrlBreak,
};

struct KeyDown {
    KeyMeaning meaning = KeyMeaning::Nothing;
    std::string keyText;
    bool operator==(const KeyDown&) const = default;
};

// Keys that give their PC key text on the key-down itself: Enter, Escape,
// Backspace, Tab, control and Alt combinations, keys without a character
// (code 0 and the PC scan code), the number row's and keypad's digits.
// Printable characters otherwise come from the text input, so that every
// layout types its own letters.
KeyDown translateKeyDown(const KeyPress& press);

// Shift, Ctrl, Alt, the system keys and the locks: keys that are only ever
// held with another.
bool isModifierKey(PhysicalKey key);

// Turns a window's key and text events into PC key texts with the PC's key
// repeat.
class KeyTranslator {
public:
    // Returns the meaning, which the host carries out for the window's keys;
    // key texts go to the sink. systemRepeat: the window system's own repeat
    // of a held key, which the PC's repeat replaces.
    KeyMeaning keyDown(const KeyPress& press, bool systemRepeat, InputSink& sink, std::int64_t nowMicros);
    void keyUp(PhysicalKey key);
    // The text the layout typed (UTF-8); returns whether anything reached the sink.
    bool textInput(std::string_view utf8, InputSink& sink);
    void focusLost() { typematic_.releaseAll(); }
    // The key that ends a pause reaches nobody: neither its text input
    // (which follows the key-down) nor a repeat.
    void swallowKey()
    {
        textCounts_ = false;
        awaitingText_.reset();
        typematic_.releaseAll();
    }

    // Delivers the repeats of a held key due by now; returns whether any came.
    bool deliverRepeats(InputSink& sink, std::int64_t nowMicros);
    std::optional<std::int64_t> nextRepeatMicros() const { return typematic_.nextDueMicros(); }

private:
    // One character (its UTF-8 bytes) as the PC's code page has it, or nothing.
    static std::optional<char> pcCharacter(std::string_view utf8Character);

    Typematic typematic_;
    bool textCounts_ = true;                   // whether the next text input is a key's
    std::optional<PhysicalKey> awaitingText_;  // the key whose text input is to come
};

}  // namespace machine::window

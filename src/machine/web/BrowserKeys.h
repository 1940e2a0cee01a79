#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine/window/PhysicalKey.h"

namespace machine::web {

// The modifier flags of a KeyboardEvent.
struct BrowserModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// A KeyboardEvent as the window hosts' key translation takes it.
struct BrowserKey {
    std::optional<window::KeyPress> press;  // nothing: the game never hears of it
    std::string text;                       // what the layout types: one character, or empty
    // Whether the browser's own action for the key (printing, scrolling,
    // going back, reloading) is prevented: for every key that reaches the
    // game, except those the browser keeps (the developer tools on F12,
    // zooming, Ctrl+Shift and the system key's shortcuts).
    bool browserActionPrevented = false;
};

// From KeyboardEvent.code (where the key is), KeyboardEvent.key (what the
// layout makes of it) and the modifiers. The number row and the keypad give
// digits by code on every layout; letters come from key.
BrowserKey browserKey(std::string_view code, std::string_view key, BrowserModifiers modifiers);

}  // namespace machine::web

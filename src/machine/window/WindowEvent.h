#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "machine/window/PhysicalKey.h"

namespace machine::window {

// What a window system tells a window host, in the terms of the policy the
// desktop and the page share (WindowHost).
struct WindowEvent {
    enum class Kind {
        KeyDown,    // press, systemRepeat, atMicros; text when the system gives it with the key
        KeyUp,      // press.key
        Text,       // text: what the layout typed for the key that went down before
        Redraw,     // the window lost its picture
        FocusLost,  // held keys are let go
        Close,      // the window's close button: the program ends
        Wake,       // the stick crossed into another column or its button went down
        Click,      // a pointer button went down: it dismisses the final report
        Hidden,     // the page went out of sight: the game pauses
    };
    Kind kind = Kind::Wake;
    KeyPress press{};
    bool systemRepeat = false;
    std::optional<std::string> text;
    std::int64_t atMicros = 0;  // the game's time when it came
};

// An event that says no more than its kind.
inline WindowEvent windowEvent(WindowEvent::Kind kind)
{
    WindowEvent event;
    event.kind = kind;
    return event;
}

}  // namespace machine::window

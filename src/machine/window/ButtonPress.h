#pragma once

#include <utility>

namespace machine::window {

// A fire button press that the play loop must not miss: a click shorter than
// a pass goes down and up between two looks, and still fires once. The press
// is kept only until the game next looks or forgets it (at every flush of
// the keys, and when the window loses the focus), so that a click made where
// the button is not read never fires later.
class ButtonPress {
public:
    void pressed() { seen_ = true; }
    // Whether a press came since the last look; the look takes it.
    bool take() { return std::exchange(seen_, false); }
    void forget() { seen_ = false; }

private:
    bool seen_ = false;
};

}  // namespace machine::window

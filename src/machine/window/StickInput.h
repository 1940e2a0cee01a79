#pragma once

#include "machine/Host.h"
#include "machine/window/ButtonPress.h"
#include "machine/window/StickMapping.h"

namespace machine::window {

// The stick as every window host gives it to the game. With no stick
// plugged in, the pointer (a mouse, a finger) is the stick: pointing above a
// column selects it and its button fires. A press of the fire button is kept
// until the game looks (ButtonPress), so that a click shorter than a pass
// still fires once. A game sleeping through idle passes wakes only when the
// stick would take the launcher to another band than the game last read: a
// move within a band changes nothing the game does.
class StickInput {
public:
    // The pointer is now over screen x (screen pixels).
    void pointAt(double screenX) { screenX_ = screenX; }
    // The pointer's button is down or up; true when it went down.
    bool pointerButton(bool down)
    {
        const bool wentDown = down && !down_;
        down_ = down;
        return wentDown;
    }
    bool pointerButtonHeld() const { return down_; }
    // The count of the column that the pointer selects.
    int pointerCount() const { return joystickCountForColumn(columnForScreenX(screenX_)); }
    // Whether the pointer at screen x selects another column than the game last read.
    bool pointsAwayFromRead(double screenX) const { return columnForScreenX(screenX) != joystickBandOf(lastRead_); }

    // The fire button (the pointer's or a stick's) was pressed.
    void pressed() { press_.pressed(); }
    // Whether a press came since the game last looked; the look takes it.
    bool takePress() { return press_.take(); }
    void forgetPress() { press_.forget(); }
    // The window lost the focus: the pointer's button is up and a press forgotten.
    void focusLost()
    {
        down_ = false;
        press_.forget();
    }

    // Whether a stick at the count would move the launcher from the band the game last read.
    bool leavesBandRead(int count) const { return joystickBandOf(count) != joystickBandOf(lastRead_); }
    // The game reads the count.
    int read(int count)
    {
        lastRead_ = count;
        return count;
    }

private:
    double screenX_ = 160;  // the middle column until the pointer moves
    bool down_ = false;
    ButtonPress press_;
    int lastRead_ = joystickSilent;
};

}  // namespace machine::window

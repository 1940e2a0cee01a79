#include <gtest/gtest.h>

#include "machine/window/StickInput.h"
#include "machine/window/StickMapping.h"

namespace {

using machine::window::StickInput;
using machine::window::columnForScreenX;
using machine::window::joystickCountForColumn;

// The pointer as the stick, as the desktop's and the page's hosts share it:
// where it points is the column's count; a click shorter than a pass fires
// once; only a move into another band than the game last read wakes it.
TEST(StickInput, ThePointerIsTheStickAndAShortClickFiresOnce)
{
    StickInput stick;
    EXPECT_EQ(stick.pointerCount(), joystickCountForColumn(columnForScreenX(160))) << "the middle until it moves";
    stick.pointAt(20);
    EXPECT_EQ(stick.read(stick.pointerCount()), joystickCountForColumn(1));
    EXPECT_FALSE(stick.leavesBandRead(stick.pointerCount()));
    stick.pointAt(25);
    EXPECT_FALSE(stick.leavesBandRead(stick.pointerCount())) << "a move within the column";
    EXPECT_FALSE(stick.pointsAwayFromRead(25));
    stick.pointAt(300);
    EXPECT_TRUE(stick.leavesBandRead(stick.pointerCount())) << "into another column";
    EXPECT_TRUE(stick.pointsAwayFromRead(300));

    EXPECT_TRUE(stick.pointerButton(true));
    EXPECT_FALSE(stick.pointerButton(true)) << "held, not pressed again";
    stick.pressed();
    EXPECT_FALSE(stick.pointerButton(false));
    EXPECT_TRUE(stick.takePress()) << "pressed and let go before the game looked";
    EXPECT_FALSE(stick.takePress()) << "once";

    stick.pointerButton(true);
    stick.pressed();
    stick.focusLost();
    EXPECT_FALSE(stick.pointerButtonHeld());
    EXPECT_FALSE(stick.takePress()) << "a press made where the button is not read never fires later";
}

}  // namespace

/*
 * Drives the title screen and the wait beneath it against a scripted host whose clock is virtual.
 * Each test first scripts keys, stick and button with their times, then calls the screen, which
 * returns the next screen to show, and finally looks at the machine's colours, pixels and clock.
 * Script and run share the fixture's host, machine and records, so settings and events must be in
 * place before the call.
 */
#include <string>

#include "FlowFixture.h"
#include "flow/Screens.h"
#include "flow/WaitForKey.h"

namespace flowtest {
namespace {

using namespace std::string_view_literals;

class TitleScreen : public FlowTest {
protected:
    TitleScreen() { startUp(); }
    flow::ScreenId run() { return flow::titleScreen(machine_, records_); }
};

TEST_F(TitleScreen, ShowsTheTitlePictureOnWhiteWhileItWaits)
{
    // The script holds no key, so the run is cut off at 500 ms and the screen is looked at as it
    // stood during the wait.
    host_.endAt(500 * ms);
    runUntilEnd([&] { run(); });
    EXPECT_EQ(machine_.colors(), (machine::Colors{15, 0}));
    // The bottom row must repeat 3, 2, 1, 0 in each group of four pixels.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(machine_.screen().at(x, 199), 3 - x % 4) << "x " << x;
}

TEST_F(TitleScreen, CtrlPOpensTheOptionsMenuInItsColours)
{
    host_.typeKey("\x10", 100 * ms);
    EXPECT_EQ(run(), flow::ScreenId::Options);
    EXPECT_EQ(machine_.colors(), (machine::Colors{0, 0}));
}

// Every key but Ctrl-P starts a game, Ctrl-C and the extended keys included.
class TitleScreenKey : public TitleScreen, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(TitleScreenKey, StartsAGameOnACleanScreen)
{
    // The views carry their length, so a two-character key such as "\0H" keeps its leading zero; a
    // plain C string would end there.
    host_.typeKey(std::string(GetParam()), 100 * ms);
    EXPECT_EQ(run(), flow::ScreenId::Play);
    EXPECT_EQ(machine_.colors(), (machine::Colors{0, 0}));
    EXPECT_EQ(machine_.screen(), machine::Screen{});
}

INSTANTIATE_TEST_SUITE_P(AnyOtherKey, TitleScreenKey,
                         ::testing::Values("a"sv, "P"sv, "p"sv, " "sv, "\x03"sv, "\r"sv, "\x1b"sv, "\0H"sv, "\0K"sv,
                                           "\0;"sv, "\0D"sv));

TEST_F(TitleScreen, KeysTypedBeforeTheWaitAreDropped)
{
    // Ctrl-P typed while start-up ran and the title loaded does not open the menu.
    host_.typeKey("\x10", 0);
    // Only this second key may end the wait, hence the check that at least 300 ms have passed.
    host_.typeKey("a", 300 * ms);
    EXPECT_EQ(run(), flow::ScreenId::Play);
    EXPECT_GE(host_.nowMicros(), 300 * ms);
}

TEST_F(TitleScreen, JoystickButtonAlreadyHeldStartsAGameInJoystickMode)
{
    records_.settings.joystickControl = -1;
    host_.setJoystick(60, true);
    // Bounds the wait: a button that was not noticed would end the run instead of returning Play.
    host_.endAt(100 * ms);
    EXPECT_EQ(run(), flow::ScreenId::Play);
    EXPECT_EQ(machine_.screen(), machine::Screen{});
}

TEST_F(TitleScreen, JoystickButtonDoesNothingInKeyboardMode)
{
    host_.setJoystick(60, true);
    // The held button must be passed over until this key arrives at 400 ms.
    host_.typeKey("\x10", 400 * ms);
    EXPECT_EQ(run(), flow::ScreenId::Options);
    EXPECT_GE(host_.nowMicros(), 400 * ms);
}

class WaitForKeyOrButton : public FlowTest {
protected:
    std::string wait() { return flow::waitForKeyOrButton(machine_, records_.settings); }
};

TEST_F(WaitForKeyOrButton, GivesTheKeyOrEmptyForTheButton)
{
    records_.settings.joystickControl = -1;
    host_.setJoystick(60, true);
    EXPECT_EQ(wait(), "");
    // The button must be let go first, or the next wait would return the empty string before the
    // key comes.
    host_.setJoystick(60, false);
    host_.typeKey(std::string("\0M"sv), 100 * ms);
    EXPECT_EQ(wait(), "\0M"sv);
}

TEST_F(WaitForKeyOrButton, KeySeenWithTheButtonWins)
{
    records_.settings.joystickControl = -1;
    host_.setJoystick(60, true);
    // Key and button are both there at time 0, so the first look finds the two together.
    host_.typeKey("\x10", 0);
    EXPECT_EQ(wait(), "\x10");
}

}  // namespace
}  // namespace flowtest

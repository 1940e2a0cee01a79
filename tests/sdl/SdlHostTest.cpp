#include <gtest/gtest.h>

#include <SDL.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "machine/KeyBuffer.h"
#include "machine/Machine.h"
#include "machine/Palette.h"
#include "machine/sdl/SdlHost.h"
#include "machine/sdl/SdlWindow.h"
#include "sdl/SdlTestEvents.h"

namespace {

using machine::sdl::SdlHost;
using sdltest::pushKey;
using sdltest::pushText;
using sdltest::SdlHostTest;

TEST_F(SdlHostTest, WindowShowsTheScreenInCgaColoursSharpAnd4By3Letterboxed)
{
    SdlHost host;
    machine::KeyBuffer keys;
    int width = 0, height = 0;
    host.window().readBack(width, height);
    EXPECT_EQ(width * 3, height * 4) << "a window of a whole multiple of 320x240";

    // Colour 1 on the left, 3 on the right, one column of 2 at x = 100.
    machine::Screen screen;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            screen.at(x, y) = x == 100 ? 2 : x < 160 ? 1 : 3;
    const machine::Colors colors{0, 1};
    host.present(screen, colors);

    // A wide window: the picture keeps its shape between black bars.
    SDL_SetWindowSize(SDL_GetWindowFromID(host.window().id()), 1000, 480);
    host.waitUntil(host.nowMicros() + 50000, keys);
    const auto pixels = host.window().readBack(width, height);
    ASSERT_EQ(width, 1000);
    const auto picture = host.window().pictureRect();
    EXPECT_EQ(picture.w, 640);
    EXPECT_EQ(picture.h, 480);
    EXPECT_EQ(picture.x, 180);
    const auto rgb = machine::paletteRgb(colors);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; };
    EXPECT_EQ(at(10, 240), 0x000000u) << "left bar";
    EXPECT_EQ(at(990, 240), 0x000000u) << "right bar";
    EXPECT_EQ(at(200, 240), rgb[1]);
    EXPECT_EQ(at(800, 240), rgb[3]);
    // Screen x 100 is window x 380..381, and only those: no blur across.
    EXPECT_EQ(at(379, 240), rgb[1]);
    EXPECT_EQ(at(380, 240), rgb[2]);
    EXPECT_EQ(at(381, 240), rgb[2]);
    EXPECT_EQ(at(382, 240), rgb[1]);
}

TEST_F(SdlHostTest, KeysReachTheGameAsPcKeyTextsAndWindowKeysDoNot)
{
    SdlHost host;
    machine::Machine machine{host};
    pushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
    pushKey(SDL_SCANCODE_P, SDLK_p, KMOD_LCTRL);
    pushKey(SDL_SCANCODE_F11, SDLK_F11);  // fullscreen on
    pushKey(SDL_SCANCODE_A, SDLK_a);
    pushText("a");
    pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);  // and off again
    pushKey(SDL_SCANCODE_5, SDLK_5);
    EXPECT_EQ(machine.pollKey(), (std::string{'\0', 77}));
    EXPECT_EQ(machine.pollKey(), "\x10");
    EXPECT_EQ(machine.pollKey(), "a");
    EXPECT_EQ(machine.pollKey(), "5");
    EXPECT_EQ(machine.pollKey(), "");
    EXPECT_FALSE(host.window().fullscreen());
}

TEST_F(SdlHostTest, WaitsSleepToTheirDeadlineAndAKeyEndsThemAtOnce)
{
    SdlHost host;
    machine::KeyBuffer keys;
    const std::int64_t start = host.nowMicros();
    host.waitUntil(start + 30000, keys);
    EXPECT_GE(host.nowMicros(), start + 30000);

    pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    const std::int64_t before = host.nowMicros();
    host.waitUntil(before + 10000000, keys);
    EXPECT_LT(host.nowMicros() - before, 5000000) << "the key ended the wait";
    EXPECT_EQ(keys.take(), "\x1b");
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheProgramFromAnyWaitAlsoDuringAPause)
{
    for (bool paused : {false, true}) {
        SdlHost host;
        machine::Machine machine{host};
        if (paused)
            pushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        try {
            machine.scoreDelay();
            ADD_FAILURE() << "the program went on" << (paused ? " during a pause" : "");
        } catch (const machine::ProgramEnd& end) {
            EXPECT_EQ(end.exitStatus, 0);
        }
    }
}

// SIGINT (Ctrl-C in the terminal) and SIGTERM end the program at once from
// every kind of wait: a screen waiting for a key, the score screen's delay,
// the Pause key's freeze.
TEST_F(SdlHostTest, SigintAndSigtermEndTheProgramFromEveryWait)
{
    enum class Wait { ForAKey, Delay, Paused };
    for (int signal : {SIGINT, SIGTERM}) {
        for (Wait wait : {Wait::ForAKey, Wait::Delay, Wait::Paused}) {
            SdlHost host;
            machine::Machine machine{host};
            if (wait == Wait::Paused)
                pushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
            // As the terminal sends it, to the process, while the wait is on.
            std::thread sender([signal] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                kill(getpid(), signal);
            });
            const std::int64_t before = host.nowMicros();
            try {
                if (wait == Wait::Delay) {
                    machine.scoreDelay();
                } else {
                    for (int i = 0; i < 200; ++i) {
                        machine.sleepBetweenPolls();
                        EXPECT_EQ(machine.pollKey(), "") << "the signal is no key";
                    }
                }
                ADD_FAILURE() << "the program went on after signal " << signal << " in wait " << int(wait);
            } catch (const machine::ProgramEnd& end) {
                EXPECT_EQ(end.exitStatus, 0);
                EXPECT_LT(host.nowMicros() - before, 2000000) << "at once";
            }
            sender.join();
        }
    }
}

TEST_F(SdlHostTest, MouseIsTheJoystickWithoutAController)
{
    SdlHost host;
    machine::Machine machine{host};
    const auto picture = host.window().pictureRect();
    auto pointAt = [&](double screenX, bool button) {
        SDL_Event e{};
        e.type = button ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEMOTION;
        const int x = picture.x + static_cast<int>(screenX * picture.w / 320);
        if (button) {
            e.button.windowID = host.window().id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = x;
        } else {
            e.motion.windowID = host.window().id();
            e.motion.x = x;
        }
        SDL_PushEvent(&e);
        machine.pause(1);
    };
    EXPECT_EQ(machine.readJoystickX(), 76) << "the middle column until the pointer moves";
    EXPECT_FALSE(machine.joystickButtonDown());
    pointAt(30, false);
    EXPECT_EQ(machine.readJoystickX(), 9);
    pointAt(290, false);
    EXPECT_EQ(machine.readJoystickX(), 319);
    pointAt(110, true);
    EXPECT_EQ(machine.readJoystickX(), 36);
    EXPECT_TRUE(machine.joystickButtonDown());
}

// A game sleeping through passes that only count themselves must wake when
// the mouse takes the launcher to another column, and only then.
TEST_F(SdlHostTest, TheMouseWakesAWaitWhenItCrossesIntoAnotherColumn)
{
    SdlHost host;
    machine::KeyBuffer keys;
    const auto picture = host.window().pictureRect();
    auto moveTo = [&](double screenX) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = host.window().id();
        e.motion.x = picture.x + static_cast<int>(screenX * picture.w / 320);
        SDL_PushEvent(&e);
    };
    EXPECT_EQ(host.readJoystickX(), 76) << "the middle column";
    moveTo(165);  // still the middle column
    std::int64_t before = host.nowMicros();
    host.waitUntil(before + 100000, keys);
    EXPECT_GE(host.nowMicros() - before, 100000) << "a move within the column changes nothing";
    moveTo(290);
    before = host.nowMicros();
    host.waitUntil(before + 10000000, keys);
    EXPECT_LT(host.nowMicros() - before, 5000000) << "a move to column 5 wakes the game";
    EXPECT_EQ(host.readJoystickX(), 319);
}

// A click shorter than a pass fires once in play, but a click made where the
// button was not read (the title in keyboard mode, the options menu, the
// score screen's delay) must not fire later: flushKeys, which those screens
// all pass before they read the button, forgets it. A held button stays.
TEST_F(SdlHostTest, AReleasedClickCountsOnceAndNotAfterTheKeysAreFlushed)
{
    enum class Do { Click, Press, Release, Flush, Read };
    struct Case {
        const char* what;
        std::vector<Do> steps;
        std::vector<bool> reads;  // what each Read gives
    };
    for (const Case& c : std::vector<Case>{
             {"a click between two looks", {Do::Click, Do::Read, Do::Read}, {true, false}},
             {"a click, then the keys flushed", {Do::Click, Do::Flush, Do::Read}, {false}},
             {"a click, the keys flushed, another click", {Do::Click, Do::Flush, Do::Click, Do::Read}, {true}},
             {"a held button survives the flush", {Do::Press, Do::Flush, Do::Read, Do::Read}, {true, true}},
             {"held, flushed, then released", {Do::Press, Do::Flush, Do::Release, Do::Read}, {false}},
         }) {
        SdlHost host;
        machine::Machine machine{host};
        auto button = [&](bool down) {
            SDL_Event e{};
            e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.windowID = host.window().id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
        };
        std::vector<bool> reads;
        for (Do step : c.steps) {
            switch (step) {
            case Do::Click:
                button(true);
                button(false);
                machine.pause(1);  // both taken in one wake-up
                break;
            case Do::Press:
                button(true);
                machine.pause(1);
                break;
            case Do::Release:
                button(false);
                machine.pause(1);
                break;
            case Do::Flush: machine.flushKeys(); break;
            case Do::Read: reads.push_back(machine.joystickButtonDown()); break;
            }
        }
        EXPECT_EQ(reads, c.reads) << c.what;
    }
}

TEST_F(SdlHostTest, ControllerPluggedInIsTheJoystickUntilUnplugged)
{
    // The dummy window never has the keyboard focus, without which SDL
    // ignores joysticks; this stands in for a focused window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SdlHost host;
    machine::Machine machine{host};
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    machine.pause(1);  // the host sees the new device
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(machine.readJoystickX(), 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(machine.readJoystickX(), 499);
    EXPECT_FALSE(machine.joystickButtonDown());
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    EXPECT_TRUE(machine.joystickButtonDown());

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    machine.pause(1);
    EXPECT_EQ(machine.readJoystickX(), 76) << "back to the mouse";
}

// The first tone opens the device and it stays open: no thread is made for
// each tone, and between tones the device's thread sleeps.
TEST_F(SdlHostTest, TonesPlayOnTheAudioDeviceWhileTheGameGoesOnAndItsThreadSleepsBetween)
{
    SdlHost host;
    machine::Machine machine{host};
    EXPECT_FALSE(host.audioOpen()) << "nothing has sounded yet";
    const std::int64_t before = host.nowMicros();
    machine.playTone(938, 1);
    EXPECT_LT(host.nowMicros() - before, 20000) << "playTone returns at once";
    EXPECT_TRUE(host.audioOpen());
    machine.playTone(938, 1);
    EXPECT_GE(host.nowMicros() - before, 54925) << "the second tone waited for the first";
    // Long after the tones (their sound and its tail), the thread sleeps.
    machine.pause(3000);
    const std::int64_t filled = host.audioBuffersFilled();
    EXPECT_GT(filled, 0) << "the tones were rendered";
    machine.pause(3000);
    EXPECT_EQ(host.audioBuffersFilled(), filled) << "nothing rendered while nothing sounds";
    EXPECT_TRUE(host.audioOpen()) << "a silence keeps the device";
    machine.playTone(938, 1);
    machine.pause(3000);
    EXPECT_GT(host.audioBuffersFilled(), filled) << "the next tone wakes the thread";
}

TEST_F(SdlHostTest, MutedHostOpensNoAudioDevice)
{
    SdlHost host{machine::window::WindowOptions{.mute = true}};
    machine::Machine machine{host};
    EXPECT_FALSE(host.audioOpen());
    machine.playTone(938, 1);
    machine.playTone(938, 1);  // the tones still take their time
}

}  // namespace

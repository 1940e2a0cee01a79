#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "machine/KeyBuffer.h"
#include "machine/Palette.h"
#include "machine/sdl/SdlHost.h"
#include "machine/sdl/SdlWindow.h"
#include "machine/window/SharpScale.h"
#include "sdl/SdlTestEvents.h"

// After the game's headers: X11's own define KeyPress as a number.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11) && defined(VQ_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace {

using machine::sdl::SdlHost;
using machine::window::WindowOptions;
using sdltest::SdlHostTest;

void settle(SdlHost& host)
{
    machine::KeyBuffer keys;
    host.waitUntil(host.nowMicros() + 100000, keys);
}

// SDL's dummy display is 1024x768: scale 3 (960x720 and a title bar) is the
// largest that fits.
TEST_F(SdlHostTest, AScaleTooLargeForTheDesktopIsReducedWithOneLineOnStandardError)
{
    struct Case {
        int requested;
        int expectedWidth;
        bool told;
    };
    for (const Case& c : std::vector<Case>{{1, 320, false}, {3, 960, false}, {4, 960, true}, {16, 960, true},
                                           {0, 640, false}}) {
        testing::internal::CaptureStderr();
        int width = 0, height = 0;
        {
            SdlHost host{WindowOptions{.scale = c.requested, .mute = true}};
            SDL_GetWindowSize(host.window().handle(), &width, &height);
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(width, c.expectedWidth) << "--scale " << c.requested;
        EXPECT_EQ(height * 4, width * 3) << "--scale " << c.requested;
        if (c.told) {
            EXPECT_EQ(said, "velloquintarix: --scale " + std::to_string(c.requested) +
                                " does not fit the desktop (1024x768): the window opens at scale 3\n");
        } else {
            EXPECT_EQ(said, "") << "--scale " << c.requested;
        }
    }
}

// A window dragged far larger than the display shows nothing more; it goes
// back to the display's size, and a window made small again gives back the
// memory of the large picture.
TEST_F(SdlHostTest, AWindowResizedHugeIsBoundedAndGivesItsBuffersBackWhenSmall)
{
    SdlHost host{WindowOptions{.scale = 1, .mute = true}};
    machine::Screen screen;
    host.present(screen, {0, 0});
    SDL_Window* window = host.window().handle();

    SDL_SetWindowSize(window, 16000, 12000);
    settle(host);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_LE(width, 1024);
    EXPECT_LE(height, 768);
    EXPECT_LE(host.window().pictureBufferBytes(), 1024u * 768 * 4);

    SDL_SetWindowSize(window, 640, 480);
    settle(host);
    EXPECT_EQ(host.window().pictureRect().w, 640);
    EXPECT_LE(host.window().pictureBufferBytes(), 640u * 480 * 4);
}

// After frames that each change a part of the screen: the window's size, the
// pixels in which it differs from a whole redraw of the last screen, and the
// pixels of that redraw that are not the last screen's picture.
struct PartialFrames {
    int width = 0, height = 0;
    std::size_t differing = 0;
    std::size_t unlikeTheLastScreen = 0;
};

PartialFrames presentChangesOneFrameEach(SdlHost& host, std::mt19937& random)
{
    machine::Screen screen;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            screen.at(x, y) = static_cast<std::uint8_t>((x / 3 + y / 5) % 4);
    const machine::Colors colors{1, 0};
    host.present(screen, colors);
    settle(host);
    // Changes of a few pixels, or of a band across the screen, a frame each.
    for (int change = 0; change < 12; ++change) {
        const int x0 = static_cast<int>(random() % 300), y0 = static_cast<int>(random() % 190);
        const int w = change % 3 == 0 ? 320 - x0 : 1 + static_cast<int>(random() % 20);
        const int h = 1 + static_cast<int>(random() % 10);
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                screen.at(x, y) = static_cast<std::uint8_t>(random() % 4);
        host.present(screen, colors);
        machine::KeyBuffer keys;
        host.waitUntil(host.nowMicros() + 20000, keys);  // past the refresh: the frame is shown
    }
    settle(host);
    PartialFrames result;
    const auto partial = host.window().readBack(result.width, result.height);
    host.window().show(screen, colors, std::nullopt);
    int width = 0, height = 0;
    const auto whole = host.window().readBack(width, height);
    if (width != result.width || height != result.height)
        return {width, height, partial.size(), 0};
    for (std::size_t i = 0; i < partial.size(); ++i)
        result.differing += partial[i] != whole[i];
    const auto picture = host.window().pictureRect();
    machine::window::SharpScale scale{picture.w, picture.h};
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(picture.w) * picture.h);
    scale.draw(screen, machine::paletteRgb(colors), {0, 0, 320, 200}, expected.data());
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w; ++x)
            result.unlikeTheLastScreen += whole[static_cast<std::size_t>(picture.y + y) * width + picture.x + x] !=
                                          (expected[static_cast<std::size_t>(y) * picture.w + x] & 0xFFFFFF);
    return result;
}

// A frame drawn where it changed leaves the window as a whole redraw would:
// at every scale, at sizes of no whole multiple, and in fullscreen.
TEST_F(SdlHostTest, PresentingOnlyWhatChangedLeavesTheWindowAsARedrawOfAllWould)
{
    struct Case {
        const char* name;
        WindowOptions options;
        int width = 0, height = 0;  // resized to, when not 0
    };
    const std::vector<Case> cases{
        {"scale 1", {.scale = 1, .mute = true}},
        {"scale 2", {.scale = 2, .mute = true}},
        {"scale 3", {.scale = 3, .mute = true}},
        {"1000x480, bars at the sides", {.scale = 1, .mute = true}, 1000, 480},
        {"777x555", {.scale = 1, .mute = true}, 777, 555},
        {"333x400, bars above and below", {.scale = 1, .mute = true}, 333, 400},
        {"fullscreen", {.fullscreen = true, .scale = 1, .mute = true}},
    };
    std::mt19937 random{11};
    for (const Case& c : cases) {
        SdlHost host{c.options};
        if (c.width > 0)
            SDL_SetWindowSize(host.window().handle(), c.width, c.height);
        const PartialFrames frames = presentChangesOneFrameEach(host, random);
        if (c.width > 0) {
            EXPECT_EQ(frames.width, c.width) << c.name;
        }
        if (c.options.fullscreen) {
            EXPECT_EQ(frames.width, 1024) << c.name << ": the dummy display's width";
        }
        EXPECT_EQ(frames.differing, 0u) << c.name << " (" << frames.width << "x" << frames.height << ")";
        EXPECT_EQ(frames.unlikeTheLastScreen, 0u) << c.name;
    }
}

#if defined(SDL_VIDEO_DRIVER_X11) && defined(VQ_HAVE_X11)

// Where the X server has the window: what the player sees, whatever SDL thinks.
SDL_Rect xWindowRect(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Run under a bare X server (xvfb-run, no window manager): the fullscreen
// key covers the display with the picture and gives the window back after.
TEST(SdlOnX11, FullscreenWithoutAWindowManagerCoversTheDisplayAndComesBack)
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11" || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11 and an X display without a window manager";
    for (bool atStart : {false, true}) {
        SdlHost host{WindowOptions{.fullscreen = atStart, .scale = 2, .mute = true}};
        machine::Screen screen;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                screen.at(x, y) = 1;
        host.present(screen, {0, 0});
        SDL_Window* window = host.window().handle();
        SDL_Rect display{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
        if (!atStart) {
            settle(host);
            const SDL_Rect windowed = xWindowRect(window);
            EXPECT_EQ(windowed.w, 640);
            sdltest::pushKey(SDL_SCANCODE_F11, SDLK_F11);
        }
        settle(host);
        settle(host);
        const SDL_Rect full = xWindowRect(window);
        EXPECT_EQ(full.x, display.x) << (atStart ? "--fullscreen" : "F11");
        EXPECT_EQ(full.y, display.y) << (atStart ? "--fullscreen" : "F11");
        EXPECT_EQ(full.w, display.w) << (atStart ? "--fullscreen" : "F11");
        EXPECT_EQ(full.h, display.h) << (atStart ? "--fullscreen" : "F11");
        EXPECT_TRUE(host.window().fullscreen());
        // The picture is as large as the display, as the window's surface is.
        EXPECT_EQ(host.window().pictureRect(), machine::window::pictureRectIn(display.w, display.h));
        // Frames drawn where they changed leave it as a whole redraw would, on the X server too.
        std::mt19937 random{5};
        const PartialFrames frames = presentChangesOneFrameEach(host, random);
        EXPECT_EQ(frames.width, display.w);
        EXPECT_EQ(frames.differing, 0u) << (atStart ? "--fullscreen" : "F11");
        EXPECT_EQ(frames.unlikeTheLastScreen, 0u) << (atStart ? "--fullscreen" : "F11");

        sdltest::pushKey(SDL_SCANCODE_F11, SDLK_F11);
        settle(host);
        settle(host);
        const SDL_Rect back = xWindowRect(window);
        EXPECT_EQ(back.w, 640) << (atStart ? "--fullscreen" : "F11");
        EXPECT_EQ(back.h, 480) << (atStart ? "--fullscreen" : "F11");
        EXPECT_FALSE(host.window().fullscreen());
        EXPECT_EQ(host.window().pictureRect().w, 640);
    }
}

#endif

}  // namespace

/*
 * Tests the keys the window host handles itself: Pause, F12 and F11. A test puts key events into
 * SDL's queue and then calls the machine's pollKey, which makes the host work through them, carry
 * out its own keys and hand the rest to the game. What pollKey returns therefore shows which keys
 * got through. Pictures are written to the current folder, so the tests that take them first move
 * into a temporary one. That folder is shared by the whole process, as are the file-size limit and
 * the signal handler one test changes, and each is put back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "machine/Machine.h"
#include "machine/Palette.h"
#include "machine/sdl/SdlHost.h"
#include "machine/sdl/SdlWindow.h"
#include "sdl/SdlTestEvents.h"
#include "support/TestSupport.h"

namespace {

using machine::sdl::SdlHost;
using sdltest::pushKey;
using sdltest::pushTypedKey;
using sdltest::SdlHostTest;

// The test's own folder as the current one, for the screenshots.
class InFolder {
public:
    // The old folder is read in the initializer list, before the body changes it.
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // Runs on a failed ASSERT as well, which returns from the test early, so later tests don't
    // start in this test's folder.
    ~InFolder() { std::filesystem::current_path(previous_); }
    // A copy would switch the folder back a second time, at a moment of its own.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The order of the files is unspecified, so callers use the number of pictures or a sole one.
std::vector<std::filesystem::path> pngsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            found.push_back(entry.path());
    return found;
}

// A PNG as 0xRRGGBB pixels.
std::vector<std::uint32_t> readPng(const std::filesystem::path& file, int& width, int& height)
{
    // libpng wants the structure zeroed and its version set before the first call. On failure the
    // result is empty and width and height keep the caller's values, so the zeros passed in fail
    // the size check before any pixel is read.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str()))
        return {};
    // Set between the two read calls: libpng converts to this format whatever the file holds, and
    // PNG_IMAGE_SIZE below depends on it. A picture of 320 by 200 takes 192000 bytes, three for
    // each of 64000 pixels.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which the plain division by three
    // relies on.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
        return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels(bytes.size() / 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = bytes[i * 3] << 16 | bytes[i * 3 + 1] << 8 | bytes[i * 3 + 2];
    return pixels;
}

// Blocks of all four colours, large enough that every window size shows
// each block's middle in its own colour.
machine::Screen checkerboard()
{
    // Blocks are 16 wide and 10 high, and the colour goes up by one per block to the right or
    // down. The pixel at 40, 25 lies in block 2, 2 and gets 4 % 4 = 0.
    machine::Screen screen;
    for (int y = 0; y < machine::screenHeight; ++y)
        for (int x = 0; x < machine::screenWidth; ++x)
            screen.at(x, y) = static_cast<std::uint8_t>((x / 16 + y / 10) % 4);
    return screen;
}

TEST_F(SdlHostTest, PauseFreezesTheGameAndItsClockUntilAnotherKeyAndNeitherKeyReachesIt)
{
    SdlHost host;
    machine::Machine machine{host};
    pushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
    // Another thread plays the player who comes back a second later; the key
    // held down meanwhile repeats, and Shift alone ends nothing.
    std::thread player([] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        pushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
        pushTypedKey(SDL_SCANCODE_A, SDLK_a, "a");
        pushTypedKey(SDL_SCANCODE_5, SDLK_5, "5");
    });
    const std::int64_t gameBefore = host.nowMicros();
    const auto realBefore = std::chrono::steady_clock::now();
    // One call spans the whole pause: it takes Pause from the queue, waits inside for the player's
    // keys and returns with the first key after the one that ended the pause.
    const std::string key = machine.pollKey();
    const auto realSpent = std::chrono::steady_clock::now() - realBefore;
    const std::int64_t gameSpent = host.nowMicros() - gameBefore;
    player.join();

    EXPECT_EQ(key, "5") << "neither Pause nor the A that ended the pause reached the game";
    // An empty answer shows that no further key was left behind, such as a late A.
    EXPECT_EQ(machine.pollKey(), "");
    EXPECT_GE(realSpent, std::chrono::seconds(1)) << "the pause lasted until the key";
    EXPECT_LT(gameSpent, 500000) << "the game's clock stood still meanwhile";
    EXPECT_FALSE(host.paused());
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(host.window().id())), "VELLOQUINTARIX");
}

TEST_F(SdlHostTest, CtrlBreakEndsAPauseAndReachesTheGame)
{
    SdlHost host;
    machine::Machine machine{host};
    pushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
    // Unlike an ordinary key, this one both ends the pause and is passed on, as the text "\x03".
    pushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL);
    EXPECT_EQ(machine.pollKey(), "\x03");
    EXPECT_EQ(machine.pollKey(), "");
}

TEST_F(SdlHostTest, F12WritesWhatTheWindowShowsAndNeverReachesTheGame)
{
    const auto folder = testsupport::makeTempFolder();
    const InFolder inFolder(folder);
    SdlHost host;
    machine::Machine machine{host};
    const machine::Colors colors{1, 0};  // blue background, palette 0
    // Presented before F12 is pressed, since the picture is of what the window shows at that time.
    host.present(checkerboard(), colors);

    pushKey(SDL_SCANCODE_F12, SDLK_F12);
    EXPECT_EQ(machine.pollKey(), "");
    const auto shots = pngsIn(folder);
    ASSERT_EQ(shots.size(), 1u);
    int width = 0, height = 0;
    const auto png = readPng(shots[0], width, height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);

    const auto rgb = machine::paletteRgb(colors);
    const machine::Screen screen = checkerboard();
    int windowWidth = 0, windowHeight = 0;
    const auto window = host.window().readBack(windowWidth, windowHeight);
    const auto picture = host.window().pictureRect();
    // Samples the middle of each block, 20 by 20 in all, away from edges where scaling could blend
    // two colours.
    for (int y = 5; y < 200; y += 10)
        for (int x = 8; x < 320; x += 16) {
            const std::uint32_t shot = png[static_cast<std::size_t>(y * 320 + x)];
            ASSERT_EQ(shot, rgb[screen.at(x, y)]) << "at " << x << ", " << y;
            // The middle of the game's pixel, x + 1/2, scaled to the window in whole numbers. With
            // a picture 960 wide, x = 8 gives 17 * 960 / 640 = 25, the middle of the columns 24 to
            // 26 that show this pixel.
            const int wx = picture.x + (2 * x + 1) * picture.w / 640;
            const int wy = picture.y + (2 * y + 1) * picture.h / 400;
            ASSERT_EQ(shot, window[static_cast<std::size_t>(wy * windowWidth + wx)]) << "at " << x << ", " << y;
        }
}

// A picture cut short by a full disk or a file-size limit (the last bytes
// fail only when the file is flushed and closed): one line says it was not
// saved, nothing half-written is left, and the game goes on.
TEST_F(SdlHostTest, AnF12PictureThatCannotBeWrittenIsReportedInOneLineAndTheGameGoesOn)
{
    const auto folder = testsupport::makeTempFolder();
    const InFolder inFolder(folder);
    SdlHost host;
    machine::Machine machine{host};
    host.present(checkerboard(), {1, 0});

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default this signal ends the process when a file would grow past the limit.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges.
    rlimit small = previous;
    small.rlim_cur = 400;  // room for the message (standard error is a file here), not for the picture
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    pushKey(SDL_SCANCODE_F12, SDLK_F12);
    pushTypedKey(SDL_SCANCODE_A, SDLK_a, "a");
    const std::string key = machine.pollKey();
    const std::string said = testing::internal::GetCapturedStderr();
    // Put back before the checks, so that their own output isn't cut off by the small limit.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(key, "a") << "the game goes on";
    EXPECT_TRUE(pngsIn(folder).empty()) << "no half-written picture";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(said.rfind("velloquintarix: screenshot not saved: ", 0), 0u) << said;
}

TEST_F(SdlHostTest, F12AndFullscreenWorkDuringAPauseWithoutEndingIt)
{
    const auto folder = testsupport::makeTempFolder();
    const InFolder inFolder(folder);
    SdlHost host;
    machine::Machine machine{host};
    // All the keys are queued before the single poll, so the order here is the order the host
    // sees.
    pushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
    pushKey(SDL_SCANCODE_F12, SDLK_F12);
    pushKey(SDL_SCANCODE_F11, SDLK_F11);
    pushKey(SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT);
    pushTypedKey(SDL_SCANCODE_J, SDLK_j, "j");  // ends the pause, goes nowhere
    pushTypedKey(SDL_SCANCODE_K, SDLK_k, "k");
    EXPECT_EQ(machine.pollKey(), "k");
    EXPECT_EQ(pngsIn(folder).size(), 2u) << "two shots in one second keep both";
    EXPECT_TRUE(host.window().fullscreen());
}

}  // namespace

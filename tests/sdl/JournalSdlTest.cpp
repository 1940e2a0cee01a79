#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/JournalReplay.h"
#include "app/Recording.h"
#include "app/StateDump.h"
#include "flow/Program.h"
#include "machine/ForwardingHost.h"
#include "machine/Machine.h"
#include "machine/Trace.h"
#include "machine/headless/HeadlessHost.h"
#include "machine/journal/RecordingHost.h"
#include "machine/sdl/SdlHost.h"
#include "machine/sdl/SdlWindow.h"
#include "sdl/SdlTestEvents.h"

namespace {

using machine::sdl::SdlHost;
using sdltest::pushKey;
using sdltest::pushTypedKey;
using sdltest::SdlHostTest;

// The player of this session: it looks at the game before each wait and
// pumps of the window host, and puts what it does into SDL's event queue, as
// a keyboard and a mouse would. A keyboard game with a hit, a miss and T;
// the options menu for joystick mode; a mouse game with a click on the right
// ship, Pause, misses on one ship until it crashes, and T; then the window
// is closed.
constexpr int sessionClockSpeed = 5;

class ScriptedPlayer final : public machine::ForwardingHost {
public:
    ScriptedPlayer(SdlHost& window, const flow::RunRecords& records)
        : ForwardingHost(window), window_(window), records_(records)
    {
    }

    void waitUntil(std::int64_t deadlineMicros, machine::InputSink& input) override
    {
        act();
        window_.waitUntil(deadlineMicros, input);
    }
    void pumpInput(machine::InputSink& input) override
    {
        act();
        window_.pumpInput(input);
    }

    int gamesStarted = 0;
    int crashes = 0;

private:
    // Once the game has had time to take the last thing done.
    bool ready()
    {
        const std::int64_t now = window_.nowMicros();
        if (now - lastActMicros_ < 400000)
            return false;
        lastActMicros_ = now;
        return true;
    }

    void typeDigits(int number)
    {
        for (char c : std::to_string(number)) {
            const char text[2] = {c, 0};
            pushTypedKey(static_cast<SDL_Scancode>(c == '0' ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (c - '1')), c, text);
        }
    }

    void mouse(int column, bool click)
    {
        const auto picture = window_.window().pictureRect();
        const int screenX = records_.tables.columnX[static_cast<std::size_t>(column)] + 16;
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window_.window().id();
        e.motion.x = picture.x + screenX * picture.w / 320;
        SDL_PushEvent(&e);
        if (!click)
            return;
        for (auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event b{};
            b.type = type;
            b.button.windowID = window_.window().id();
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            b.button.x = e.motion.x;
            SDL_PushEvent(&b);
        }
    }

    // The button fires before the stick steers: a click only once the launcher is there.
    void aimAndFire(int column) { mouse(column, records_.game.launcherColumn == column); }

    int columnWithSum(int sum, bool wanted) const
    {
        for (int c = 1; c <= play::columnCount; ++c)
            if ((records_.columns[static_cast<std::size_t>(c)].sum == sum) == wanted)
                return c;
        return 0;
    }

    void act()
    {
        const play::GameState& game = records_.game;

        const bool joystick = records_.settings.joystickControl != 0;
        switch (records_.screen) {
        case flow::ScreenId::Startup: break;
        case flow::ScreenId::Title:
            if (!ready())
                break;
            if (gamesStarted == 0) {
                pushTypedKey(SDL_SCANCODE_X, SDLK_x, "x");
            } else if (!joystick) {
                pushKey(SDL_SCANCODE_P, SDLK_p, KMOD_LCTRL);
            } else {
                mouse(3, true);  // the button starts the game
            }
            break;
        case flow::ScreenId::Options:
            if (!optionsTyped_ && ready()) {
                pushTypedKey(SDL_SCANCODE_4, SDLK_4, "4");
                pushTypedKey(SDL_SCANCODE_Y, SDLK_y, "y");
                pushTypedKey(SDL_SCANCODE_5, SDLK_5, "5");
                optionsTyped_ = true;
            }
            break;
        case flow::ScreenId::Score:
            if (inGame_) {
                inGame_ = false;
                lastActMicros_ = window_.nowMicros() + 3000000;  // keys are dropped during the delay
            }
            if (!ready())
                break;
            if (!joystick) {
                pushKey(SDL_SCANCODE_P, SDLK_p, KMOD_LCTRL);
            } else {
                SDL_Event quit{};
                quit.type = SDL_QUIT;  // the window's close button
                SDL_PushEvent(&quit);
            }
            break;
        case flow::ScreenId::Play:
            if (!inGame_) {
                inGame_ = true;
                ++gamesStarted;
                wave_ = game.waveCount;
            }
            if (game.waveCount != wave_) {
                wave_ = game.waveCount;
                ++crashes;
            }
            if (!ready())
                break;
            if (!joystick) {
                const int sum = records_.columns[static_cast<std::size_t>(game.launcherColumn)].sum;
                if (game.hits == 0) {
                    typeDigits(sum);
                    pushTypedKey(SDL_SCANCODE_SPACE, SDLK_SPACE, " ");
                } else if (game.misses == 0) {
                    typeDigits(sum == 0 ? 1 : sum - 1);
                    pushTypedKey(SDL_SCANCODE_I, SDLK_i, "i");
                } else {
                    pushTypedKey(SDL_SCANCODE_T, SDLK_t, "t");
                }
            } else if (game.hits == 0) {
                aimAndFire(columnWithSum(game.answer, true));
            } else if (crashes == 0) {
                if (!paused_) {
                    pushKey(SDL_SCANCODE_PAUSE, SDLK_PAUSE);
                    pushTypedKey(SDL_SCANCODE_A, SDLK_a, "a");  // ends the pause and goes nowhere
                    paused_ = true;
                }
                if (missColumn_ == 0)
                    missColumn_ = columnWithSum(game.answer, false);
                aimAndFire(missColumn_);
            } else {
                pushTypedKey(SDL_SCANCODE_T, SDLK_t, "t");
            }
            break;
        }
    }

    SdlHost& window_;
    const flow::RunRecords& records_;
    std::int64_t lastActMicros_ = 0;
    bool optionsTyped_ = false;
    bool inGame_ = false;
    bool paused_ = false;
    int wave_ = 0;
    int missColumn_ = 0;
};

TEST_F(SdlHostTest, ASessionInTheWindowReplaysHeadlessToTheSameStateAndScreen)
{
    std::ostringstream journal;
    std::string windowDump;
    int gamesStarted = 0, crashes = 0;
    {
        // Two games, a crash and two score screens take half a minute of the
        // game's time; the window's clock runs faster so that they take seconds.
        SdlHost window({}, sessionClockSpeed);
        auto records = std::make_unique<flow::RunRecords>();
        ScriptedPlayer player(window, *records);
        machine::journal::RecordingHost recorder(player, journal, app::recordingHeader(VQ_TEST_DATA_DIR, 1));
        machine::Machine machine(recorder, VQ_TEST_DATA_DIR);
        machine.seedRandom(1);
        try {
            flow::runProgram(machine, *records);
        } catch (const machine::ProgramEnd& end) {
            EXPECT_EQ(end.exitStatus, 0);
            recorder.finish(end.exitStatus, machine::screenHash(machine.screen(), machine.colors()));
        }
        windowDump = app::stateDump(*records, machine.screen(), machine.colors());
        gamesStarted = player.gamesStarted;
        crashes = player.crashes;
    }
    EXPECT_EQ(gamesStarted, 2);
    EXPECT_EQ(crashes, 1);
    EXPECT_NE(windowDump.find("joystick=1"), std::string::npos) << windowDump;

    machine::journal::JournalReader reader(journal.str());
    app::JournalReplay replay(reader, VQ_TEST_DATA_DIR);
    EXPECT_EQ(replay.run(), app::JournalReplay::End::Finished);
    EXPECT_EQ(app::replayDump(replay), windowDump);
    const std::string text = journal.str();
    for (const char* seen : {" x\n", "\nstick ", "\nbutton down\n", "\nbutton up\n", " closed 0\n", "\nrefresh "})
        EXPECT_NE(text.find(seen), std::string::npos) << seen;
}

// Two seconds of a session on the headless host: the title, a key, the game.
std::string twoSecondJournal()
{
    machine::headless::HeadlessHost host;
    std::ostringstream journal;
    machine::journal::RecordingHost recorder(host, journal, app::recordingHeader(VQ_TEST_DATA_DIR, std::nullopt));
    machine::Machine machine(recorder, VQ_TEST_DATA_DIR);
    host.typeKey("x", 1000000);
    host.endAt(2000000);
    auto records = std::make_unique<flow::RunRecords>();
    try {
        flow::runProgram(machine, *records);
    } catch (const machine::ProgramEnd& end) {
        recorder.finish(end.exitStatus, machine::screenHash(machine.screen(), machine.colors()));
    }
    return journal.str();
}

double secondsToReplay(const std::string& journal, SdlHost& window, app::JournalReplay::End expected)
{
    machine::journal::JournalReader reader(journal);
    app::JournalReplay replay(reader, VQ_TEST_DATA_DIR, &window);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(replay.run(), expected);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(SdlHostTest, AReplayInTheWindowKeepsTheRecordedPaceAndKeysThereOnlyPauseOrStopIt)
{
    const std::string journal = twoSecondJournal();
    SdlHost window;
    EXPECT_GE(secondsToReplay(journal, window, app::JournalReplay::End::Finished), 1.9);

    // A key pauses the replay until the next one, a second later. The second
    // counts from the first key, not from the replay's start, which a loaded
    // machine may reach late.
    const auto firstKey = std::chrono::steady_clock::now();
    pushTypedKey(SDL_SCANCODE_A, SDLK_a, "a");
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        pushTypedKey(SDL_SCANCODE_B, SDLK_b, "b");
    });
    secondsToReplay(journal, window, app::JournalReplay::End::Finished);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - firstKey).count(), 2.9);
    later.join();

    pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_LT(secondsToReplay(journal, window, app::JournalReplay::End::ViewerStopped), 1.5);
}

}  // namespace

namespace {

TEST_F(SdlHostTest, ARecordingThatCannotBeWrittenSaysSoAtOnceAndInTheTitle)
{
    SdlHost host;
    std::ostringstream err;
    // The header goes out as the recording opens, and finds the device full.
    auto recording = app::SessionRecording::open("/dev/full", host, VQ_TEST_DATA_DIR, 1, {}, err);
    ASSERT_TRUE(recording);
    EXPECT_EQ(err.str(), "velloquintarix: /dev/full: cannot write the journal: No space left on device; the game "
                         "goes on unrecorded\n");
    EXPECT_STREQ(SDL_GetWindowTitle(host.window().handle()), "VELLOQUINTARIX - RECORDING FAILED");
    machine::Machine machine(recording->host(), VQ_TEST_DATA_DIR);
    EXPECT_EQ(recording->finish(0, machine), 1) << "a session that ended well but was not recorded";
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "said once:\n" << err.str();
}

}  // namespace

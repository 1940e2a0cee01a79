#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "machine/ForwardingHost.h"
#include "machine/Machine.h"
#include "machine/PcKeyTexts.h"
#include "machine/headless/HeadlessHost.h"
#include "play/GameRecords.h"
#include "play/Play.h"

namespace playtest {

// Colours of the test images, so that a pixel tells which figure it belongs to.
inline constexpr int shipAColour = 1;
inline constexpr int shipBColour = 2;
inline constexpr int launcherColour = 2;
inline constexpr int explosionColour = 3;
inline constexpr int crashColour = 1;
inline constexpr int groundColour = 1;

// The PC timer's divider for the game's one tone frequency, 938 Hz.
inline constexpr int toneDivider = 1193180 / 938;

// Records as start-up leaves them: the game's tables, and plain test images
// of the right sizes in place of the art (ships with a gap where the
// addends stand, a launcher with its presence pixel set).
play::GameRecords makeRecords();

// The headless host, counting the joystick measurements; the counts queued
// in nextCounts come first.
// Holds the headless host, so that it is built before the wrapper that uses it.
struct HeadlessInner {
    machine::headless::HeadlessHost inner;
};

class CountingHost final : public HeadlessInner, public machine::ForwardingHost {
public:
    CountingHost() : ForwardingHost(inner) {}

    int joystickReads = 0;
    std::deque<int> nextCounts;

    int readJoystickX() override
    {
        ++joystickReads;
        if (nextCounts.empty())
            return inner.readJoystickX();
        int count = nextCounts.front();
        nextCounts.pop_front();
        return count;
    }
};

// Calls a function after every pass; throwing StopGame from it ends the game early.
class PassScript final : public play::PassObserver {
public:
    std::function<void(const play::GameRecords&)> onPass;
    int passes = 0;
    void afterPass(const play::GameRecords& records, const play::PassView&) override
    {
        ++passes;
        if (onPass)
            onPass(records);
    }
};

struct StopGame {};

class PlayTest : public ::testing::Test {
protected:
    PlayTest() { machine.enterGraphicsMode(); }

    // Types a key now: the next pass that reads keys takes it.
    void type(std::string key) { host.typeKey(std::move(key), host.nowMicros()); }
    // Runs a game; StopGame thrown by the script ends it early (result nullopt).
    std::optional<play::GameEnd> play(PassScript& script);
    // The wave set-up of a new game, without its passes.
    void startFirstWave();
    // Moves the launcher as the controls do, with its drawing.
    void placeLauncher(int column);
    // Brings the column's ship down to the row by descent steps of its own.
    void lowerShip(int column, int row);
    int colourAt(int x, int y) const { return machine.pixelAt(x, y); }
    // The left edge of the column, and the top edge of its ship.
    int x(int column) const { return records.tables.columnX[column]; }
    int y(int column) const { return records.tables.rowY[records.columns[column].row]; }
    // Whether the 7x7 block at (x, y) shows the glyph.
    bool showsGlyph(const display::Glyph& glyph, int x, int y) const;
    // Whether every pixel of the rectangle, corners included, has the colour.
    bool allColour(int x1, int y1, int x2, int y2, int colour) const;

    CountingHost counting;
    machine::headless::HeadlessHost& host = counting.inner;
    machine::Machine machine{counting};
    play::GameRecords records = makeRecords();
};

// The game's key texts.
inline const std::string cursorLeft{machine::keyText::left};
inline const std::string cursorRight{machine::keyText::right};
inline const std::string cursorUp{machine::keyText::up};
inline const std::string cursorDown{machine::keyText::down};
inline const std::string ctrlC{machine::keyText::ctrlC};

}  // namespace playtest

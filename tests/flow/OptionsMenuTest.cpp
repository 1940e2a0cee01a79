/*
 * Drives the options menu with keys queued at virtual times, then checks the settings record, the
 * text rows and single pixels. Keys are queued before the menu runs, since the call comes back
 * only when option 5 leaves it or the host ends the run. Tests that open the menu twice compare
 * the second screen with a copy of the first, and count their times from the host's current time.
 */
#include <cctype>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "flow/Screens.h"

namespace flowtest {
namespace {

using namespace std::string_view_literals;

class OptionsMenu : public FlowTest {
protected:
    OptionsMenu()
    {
        startUp();
        // Start-up ends on colours 15 and 0, the pair the key tests expect after leaving. Starting
        // from 0 and 0 means that pair has to come from the menu.
        machine_.setColors(0, 0);  // as the title and the score screen leave them
    }
    flow::ScreenId run() { return flow::optionsMenu(machine_, records_); }
    // Runs the menu until the host ends the run, span after it opens.
    void runFor(std::int64_t span)
    {
        // endAt takes an absolute time, so adding the current time lets a test call runFor again
        // after an earlier run.
        host_.endAt(host_.nowMicros() + span);
        runUntilEnd([&] { run(); });
    }
    std::string row(int r, int column = 1, int length = 40) { return textAt(machine_.screen(), r, column, length); }
    std::string valueShown(int r) { return row(r, 33, 1); }
};

// A menu row: the text from column 6, then the value in column 33.
std::string menuRow(std::string_view text, std::string_view value = "")
{
    // Five spaces put the text at column 6, and padding to 32 puts the value in column 33. Text
    // longer than 27 characters would be cut.
    std::string line = "     " + std::string(text);
    line.resize(32, ' ');
    line += value;
    line.resize(40, ' ');
    return asShown(line);
}

TEST_F(OptionsMenu, FirstOpeningShowsTheDefaults)
{
    runFor(500 * ms);
    saveScreenIfAsked(machine_, "options-menu.png");

    EXPECT_EQ(row(2, 14, 14), asShown("VELLOQUINTARIX"));
    EXPECT_EQ(row(5, 11, 20), asShown("GAME CONTROL OPTIONS"));
    EXPECT_EQ(row(8), menuRow("1.  SKILL LEVEL 1..9", "7"));
    EXPECT_EQ(row(10), menuRow("2.  PROBLEM RANGE 3,6,9", "9"));
    EXPECT_EQ(row(12), menuRow("3.  RUN TIME (MIN) 1..5", "2"));
    EXPECT_EQ(row(14), menuRow("4.  JOYSTICK CONTROL", "N"));
    EXPECT_EQ(row(16), menuRow("5.  EXIT GAME CONTROL"));
    // Columns 5 and 6 of rows 21 and 22 hold the marker.
    EXPECT_EQ(row(21, 7, 34), asShown("   PRESS NUMBER OF OPTION         "));
    EXPECT_EQ(row(22, 7, 34), asShown("     YOU WISH TO CHANGE           "));
    for (int r : {1, 3, 4, 6, 7, 9, 11, 13, 15, 17, 18, 19, 20, 23, 24, 25})
        EXPECT_EQ(row(r), std::string(40, ' ')) << "row " << r;
    // The marker is 9 by 9 pixels, and the loop adds a ring one pixel wide that must stay clear.
    // It starts at x 39, the last pixel of column 5, and ends at y 168, the first line of row 22,
    // so it touches four text cells.
    for (int y = 159; y <= 169; ++y)
        for (int x = 38; x <= 48; ++x) {
            bool inMarker = x >= 39 && x <= 47 && y >= 160 && y <= 168;
            EXPECT_EQ(machine_.screen().at(x, y), inMarker ? 3 : 0) << x << "," << y;
        }
}

struct MenuCase {
    const char* what;
    std::vector<std::string_view> keys;  // the last one leaves with option 5
    play::GameSettings expected;
    std::string_view joystickShown;
};

class OptionsMenuKeys : public OptionsMenu, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(OptionsMenuKeys, ChangeTheSettingsTheyAreAcceptedFor)
{
    const MenuCase& c = GetParam();
    std::int64_t at = 100 * ms;
    for (std::string_view key : c.keys) {
        host_.typeKey(std::string(key), at);
        at += 100 * ms;
    }
    EXPECT_EQ(run(), flow::ScreenId::Title);
    // The loop leaves at one step past the last key. With keys 3, 0, 6, 5, 5 the last is typed at
    // 500 ms; leaving at 400 ms would mean the first 5 was taken as the exit instead of as the run
    // time.
    EXPECT_GE(host_.nowMicros(), at - 100 * ms) << "left before the last key";
    EXPECT_EQ(machine_.colors(), (machine::Colors{15, 0}));

    const play::GameSettings& s = c.expected;
    EXPECT_EQ(records_.settings, s);
    EXPECT_EQ(valueShown(8), asShown(std::to_string(s.skillLevel)));
    EXPECT_EQ(valueShown(10), asShown(std::to_string(s.problemRange)));
    EXPECT_EQ(valueShown(12), asShown(std::to_string(s.runTimeMinutes)));
    EXPECT_EQ(valueShown(14), asShown(c.joystickShown));
    EXPECT_EQ(machine_.screen().at(43, 164), 0) << "the prompt's marker is gone";
}

const play::GameSettings defaults{7, 9, 2, 0};

// Keys with a leading zero byte need the sv suffix, as a plain literal would end at that byte. In
// the last case 4 is the first key accepted for skill; 2 then opens the range, where 5 is refused
// and 9 accepted, so only the final 5 leaves the menu.
INSTANTIATE_TEST_SUITE_P(
    Sequences, OptionsMenuKeys,
    ::testing::Values(
        MenuCase{"leave at once", {"5"}, defaults, "N"},
        MenuCase{"skill 0 refused", {"1", "0", "8", "5"}, {8, 9, 2, 0}, "N"},
        MenuCase{"range 4 refused", {"2", "4", "3", "5"}, {7, 3, 2, 0}, "N"},
        MenuCase{"run time 0 and 6 refused", {"3", "0", "6", "5", "5"}, {7, 9, 5, 0}, "N"},
        MenuCase{"y turns the joystick on", {"4", "y", "5"}, {7, 9, 2, -1}, "Y"},
        MenuCase{"Y, then n turns it off", {"4", "Y", "4", "n", "5"}, defaults, "N"},
        MenuCase{"N keeps it off", {"4", "N", "5"}, defaults, "N"},
        MenuCase{"the value already set", {"1", "7", "5"}, defaults, "N"},
        MenuCase{"every option in turn", {"1", "9", "2", "6", "3", "1", "4", "y", "5"}, {9, 6, 1, -1}, "Y"},
        MenuCase{"keys that do nothing at the prompt",
                 {"0", "6", "9", "\x03", "\x10", "\0H"sv, "\0P"sv, "\0;"sv, "\x1b", "\r", " ", "5"},
                 defaults,
                 "N"},
        MenuCase{"keys that do nothing while a value is awaited",
                 {"1", "\0H"sv, "\0P"sv, "\0K"sv, "\x1b", "\r", "\x03", "a", "\0;"sv, "4", "2", "\0M"sv, "X", "5",
                  "9", "5"},
                 {4, 9, 2, 0},
                 "N"}),
    [](const ::testing::TestParamInfo<MenuCase>& info) {
        std::string name = info.param.what;
        // GoogleTest allows only letters, digits and underscores here, so "leave at once" becomes
        // leave_at_once. Descriptions must still differ after the replacement.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(OptionsMenu, HighlightInvertsTheValueAndItsBorder)
{
    runFor(50 * ms);
    // A copy, because the second run draws on the machine's screen again.
    machine::Screen prompt = machine_.screen();

    host_.typeKey("2", host_.nowMicros() + 100 * ms);
    runFor(300 * ms);
    saveScreenIfAsked(machine_, "options-menu-highlight.png");
    const machine::Screen& highlighted = machine_.screen();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The value cell, row 10 and column 33, covers x 256 to 263 and y 72 to 79. The
            // highlight takes in one more pixel column on the left and one more line above, and
            // turns colour 0 into 3 and 3 into 0. The marker is dark while a value is awaited.
            bool inHighlight = x >= 255 && x <= 263 && y >= 71 && y <= 79;
            bool inMarker = x >= 39 && x <= 47 && y >= 160 && y <= 168;
            int expected = inHighlight ? 3 - prompt.at(x, y) : inMarker ? 0 : prompt.at(x, y);
            ASSERT_EQ(highlighted.at(x, y), expected) << x << "," << y;
        }
}

TEST_F(OptionsMenu, NewValueReplacesTheOldAndTheMarkerReturns)
{
    runFor(50 * ms);
    machine::Screen prompt = machine_.screen();

    typeKeys({"2", "6"}, host_.nowMicros() + 100 * ms);
    runFor(400 * ms);
    EXPECT_EQ(valueShown(10), asShown("6"));
    EXPECT_EQ(records_.settings.problemRange, 6);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Only the digit's own cell may differ. The highlight's border at x 255 and y 71 is
            // compared too, so it has to be restored.
            bool inValueCell = x >= 256 && x <= 263 && y >= 72 && y <= 79;
            if (!inValueCell) {
                ASSERT_EQ(machine_.screen().at(x, y), prompt.at(x, y)) << x << "," << y;
            }
        }
}

TEST_F(OptionsMenu, JoystickButtonDoesNothing)
{
    // Set after start-up, which would put the setting back to 0. runFor also fails if the button
    // makes the menu return early.
    records_.settings.joystickControl = -1;
    host_.setJoystick(60, true);
    runFor(1000 * ms);
    EXPECT_EQ(records_.settings, (play::GameSettings{7, 9, 2, -1}));
    EXPECT_EQ(valueShown(14), asShown("Y"));
}

}  // namespace
}  // namespace flowtest

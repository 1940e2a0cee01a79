/*
 * Tests how a key press becomes PC key text. translateKeyDown judges one press by itself: it gives
 * the text at once, says that the layout's text must be awaited, or names something for the window
 * to do. KeyTranslator joins that to the events around it: a key down comes first, its text input
 * after it, and repeats come from asking deliverRepeats at a given time. What the translator types
 * ends up in a Recorder, whose list the tests compare; one test goes further and looks the text up
 * in the game's own key map.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/PcKeyTexts.h"
#include "machine/window/PcKeys.h"
#include "play/KeyMap.h"
#include "play/Tables.h"

namespace {

using namespace machine::window;
using enum PhysicalKey;

// The list of two characters keeps the leading zero byte; a string made from a literal that starts
// with \0 would be empty. ext(77) is the bytes 0 and 77.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }
KeyDown text(std::string keyText) { return {KeyMeaning::Deliver, std::move(keyText)}; }
const KeyDown awaitText{KeyMeaning::AwaitText, {}};
const KeyDown nothing{KeyMeaning::Nothing, {}};

enum Mod { None = 0, Shift = 1, Ctrl = 2, Alt = 4, AltGr = 8, Num = 16 };

// The five flags fill the modifiers by position, so their order must stay that of the struct. Num
// | Shift is 17 and sets the first and the last.
KeyPress press(PhysicalKey key, char32_t layoutCharacter = 0, int mods = None)
{
    return {key, {(mods & Shift) != 0, (mods & Ctrl) != 0, (mods & Alt) != 0, (mods & AltGr) != 0, (mods & Num) != 0},
            layoutCharacter};
}

struct Recorder : machine::InputSink {
    std::vector<std::string> keys;
    int breaks = 0;
    void keyTyped(std::string_view keyText) override { keys.emplace_back(keyText); }
    void ctrlBreak() override { ++breaks; }
};

// A control letter is the letter's place in the alphabet: 'p' is the 16th and gives 0x10, while
// the key of Q with the layout's 'a' gives 0x01.
TEST(PcKeys, KeysGiveTheirPcKeyTexts)
{
    struct Case {
        KeyDown expected;
        KeyPress press;
    };
    for (const Case& c : std::vector<Case>{
             {text(ext(77)), press(ArrowRight)},
             {text(ext(75)), press(ArrowLeft)},
             {text(ext(72)), press(ArrowUp)},
             {text(ext(80)), press(ArrowDown)},
             {text(ext(71)), press(Home)},
             {text(ext(79)), press(End)},
             {text(ext(73)), press(PageUp)},
             {text(ext(81)), press(PageDown)},
             {text(ext(82)), press(Insert)},
             {text(ext(83)), press(Delete)},
             {text(ext(59)), press(F1)},
             {text(ext(68)), press(F10)},
             {text(ext(84)), press(F1, 0, Shift)},
             {text(ext(115)), press(ArrowLeft, 0, Ctrl)},
             {text("\r"), press(Enter, '\r')},
             {text("\r"), press(NumpadEnter)},
             {text("\x1b"), press(Escape, 0x1b)},
             {text("\b"), press(Backspace, '\b')},
             {text("\t"), press(Tab, '\t')},
             {text(ext(15)), press(Tab, '\t', Shift)},
             // Control letters by the layout's letter: Ctrl-A on AZERTY is the key of Q.
             {text("\x10"), press(KeyP, 'p', Ctrl)},
             {text("\x03"), press(KeyC, 'c', Ctrl)},
             {text("\x01"), press(KeyQ, 'a', Ctrl)},
             {text("\x1a"), press(KeyZ, 'z', Ctrl | Shift)},
             {nothing, press(Digit5, '5', Ctrl)},
             // Alt with a letter: code 0 and the letter key's scan code; never the letter.
             {text(ext(20)), press(KeyT, 't', Alt)},
             {text(ext(16)), press(KeyQ, 'q', Alt)},
             {text(ext(120)), press(Digit1, '1', Alt)},
             {nothing, press(Comma, ',', Alt)},
             // The number row's digits on every layout (AZERTY types "&" there unshifted).
             {text("1"), press(Digit1, '1')},
             {text("1"), press(Digit1, '&')},
             {text("0"), press(Digit0, '0')},
             {awaitText, press(Digit1, '1', Shift)},  // "!" on QWERTY, "1" on AZERTY
             {awaitText, press(Digit2, '2', AltGr)},  // AltGr: "~" on AZERTY
             // The keypad: digits with Num Lock, the cursor block without, Shift swaps.
             {text("7"), press(Numpad7, 0, Num)},
             {text("0"), press(Numpad0, 0, Num)},
             {text(ext(71)), press(Numpad7)},
             {text(ext(77)), press(Numpad6)},
             {text(ext(76)), press(Numpad5)},
             {text(ext(83)), press(NumpadDecimal)},
             {text(ext(72)), press(Numpad8, 0, Num | Shift)},
             {awaitText, press(NumpadDecimal, 0, Num)},
             {awaitText, press(NumpadAdd)},
             // Printable keys wait for the layout's text; keys that type nothing give nothing.
             {awaitText, press(KeyA, 'a')},
             {awaitText, press(Space, ' ')},
             {awaitText, press(KeyA, 'a', Shift)},
             {nothing, press(ShiftLeft)},
             {nothing, press(PrintScreen)},
             // The window's keys and Ctrl-Break.
             {{KeyMeaning::ToggleFullscreen, {}}, press(F11)},
             {{KeyMeaning::ToggleFullscreen, {}}, press(Enter, '\r', Alt)},
             {{KeyMeaning::ToggleFullscreen, {}}, press(Enter, '\r', AltGr)},
             {{KeyMeaning::CtrlBreak, {}}, press(Pause, 0, Ctrl)},
             {{KeyMeaning::Pause, {}}, press(Pause)},
             {{KeyMeaning::Pause, {}}, press(Pause, 0, Shift)},
             {{KeyMeaning::Screenshot, {}}, press(F12)},
             {{KeyMeaning::Screenshot, {}}, press(F12, 0, Ctrl)},
             {{KeyMeaning::Screenshot, {}}, press(F12, 0, Alt)},
         }) {
        EXPECT_EQ(translateKeyDown(c.press), c.expected)
            << "key " << static_cast<int>(c.press.key) << " character " << static_cast<int>(c.press.layoutCharacter);
    }
}

// Follows a press along the whole path: key text, position in the keyboard map, command, action.
// An arrow and its keypad key reach the same action because both give the same text, ext(75) for
// the left pair.
TEST(PcKeys, TheWindowsKeysDoInTheGameWhatTheKeyboardSays)
{
    play::GameTables tables;
    play::buildKeyMaps(tables);
    struct Case {
        play::KeyAction expected;
        KeyPress press;
    };
    for (const Case& c : std::vector<Case>{
             {play::KeyAction::LauncherLeft, press(ArrowLeft)},
             {play::KeyAction::LauncherLeft, press(Numpad4)},
             {play::KeyAction::LauncherRight, press(ArrowRight)},
             {play::KeyAction::LauncherRight, press(Numpad6)},
             {play::KeyAction::None, press(ArrowUp)},
             {play::KeyAction::Leave, press(KeyC, U'c', Ctrl)},
             {play::KeyAction::Digit, press(Digit7, U'7')},
             {play::KeyAction::Digit, press(Numpad7, 0, Num)},
         }) {
        const KeyDown down = translateKeyDown(c.press);
        // Stops here on another meaning, since the awaited and empty results carry no text to look
        // up.
        ASSERT_EQ(down.meaning, KeyMeaning::Deliver) << "key " << static_cast<int>(c.press.key);
        EXPECT_EQ(play::keyboardCommand(play::keyMapPosition(tables.keyboardKeyMap, down.keyText)).action, c.expected)
            << "key " << static_cast<int>(c.press.key);
    }
    // The screens' keys: Ctrl-P opens the options, Escape stops a replay.
    EXPECT_EQ(translateKeyDown(press(KeyP, U'p', Ctrl)).keyText, machine::keyText::ctrlP);
    EXPECT_EQ(translateKeyDown(press(Escape)).keyText, machine::keyText::escape);
}

TEST(PcKeys, TheWebsKeyNamesNameTheKeys)
{
    EXPECT_EQ(physicalKeyNamed("KeyA"), KeyA);
    EXPECT_EQ(physicalKeyNamed("KeyZ"), KeyZ);
    EXPECT_EQ(physicalKeyNamed("Digit0"), Digit0);
    EXPECT_EQ(physicalKeyNamed("Numpad7"), Numpad7);
    EXPECT_EQ(physicalKeyNamed("ArrowLeft"), ArrowLeft);
    EXPECT_EQ(physicalKeyNamed("NumpadEnter"), NumpadEnter);
    EXPECT_EQ(physicalKeyNamed("MetaRight"), MetaRight);
    EXPECT_EQ(physicalKeyNamed("OSLeft"), MetaLeft);
    EXPECT_EQ(physicalKeyNamed("Pause"), Pause);
    // Names match by exact case, and an unknown or empty name gives no key rather than a default
    // one.
    EXPECT_EQ(physicalKeyNamed("keya"), std::nullopt);
    EXPECT_EQ(physicalKeyNamed(""), std::nullopt);
    EXPECT_EQ(physicalKeyNamed("Lang1"), std::nullopt);
}

struct Step {
    KeyPress down;
    const char* text;  // the text input the window system sends after it, or null
    // Marks a key down that the window system repeated by itself. In the row for it both the key
    // down and the text after it must be swallowed: two l's come in, one goes out.
    bool systemRepeat = false;
};

// Text is handled character by character: "ki" becomes two key texts, U+00E9 becomes the one byte
// 0x82, and a character with no byte is dropped. The overlong E0 83 A9 works out to 3 << 6 | 0x29,
// also U+00E9, and still must give nothing.
TEST(PcKeys, TextComesFromTheLayoutExceptWhereTheKeyDownSaidIt)
{
    struct Case {
        const char* what;
        std::vector<std::string> expected;
        std::vector<Step> steps;
    };
    // In the row of malformed bytes the literal is split before b, because b is a hex digit and
    // would otherwise join the escape \xc3.
    for (const Case& c : std::vector<Case>{
             {"a letter", {"a"}, {{press(KeyA, 'a'), "a"}}},
             {"a capital", {"A"}, {{press(KeyA, 'a', Shift), "A"}}},
             {"QWERTY shifted digit", {"!"}, {{press(Digit1, '1', Shift), "!"}}},
             {"AZERTY unshifted digit", {"1"}, {{press(Digit1, '&'), "&"}}},
             {"AZERTY shifted digit", {"1"}, {{press(Digit1, '&', Shift), "1"}}},
             {"Ctrl-C", {"\x03"}, {{press(KeyC, 'c', Ctrl), "c"}}},
             {"Alt-T", {ext(20)}, {{press(KeyT, 't', Alt), "t"}}},
             {"the system's key repeat", {"l"}, {{press(KeyL, 'l'), "l"}, {press(KeyL, 'l'), "l", true}}},
             {"a letter of the PC's code page", {"\x82"}, {{press(Quote, '\''), "\xc3\xa9"}}},
             {"a sign of the PC's code page", {"\xf2"}, {{press(Period, '.', AltGr), "\xe2\x89\xa5"}}},
             {"a letter spelt in more bytes than it needs", {}, {{press(Quote, '\''), "\xe0\x83\xa9"}}},
             {"a character the PC never had", {}, {{press(KeyE, 'e', AltGr), "\xe2\x82\xac"}}},
             {"text committed by an input method", {"k", "i"}, {{press(KeyK, 'k'), "ki"}}},
             {"malformed bytes between characters", {"a", "b"}, {{press(KeyA, 'a'), "a\x80\xc3" "b"}}},
             {"a key with no text", {}, {{press(ShiftLeft), nullptr}}},
         }) {
        // A new translator for each row, so that no key held in one row is still down in the next.
        KeyTranslator translator;
        Recorder sink;
        for (const Step& step : c.steps) {
            translator.keyDown(step.down, step.systemRepeat, sink, 0);
            if (step.text)
                translator.textInput(step.text, sink);
        }
        EXPECT_EQ(sink.keys, c.expected) << c.what;
    }
}

// Time is passed in, so nothing sleeps. The text to repeat is the layout's "a", which came by
// textInput after the key down of Q.
TEST(PcKeys, HeldKeyRepeatsAsOnThePcWithTheTextTheLayoutGave)
{
    KeyTranslator translator;
    Recorder sink;
    translator.keyDown(press(KeyQ, 'a'), false, sink, 0);  // AZERTY's A
    translator.textInput("a", sink);
    EXPECT_FALSE(translator.deliverRepeats(sink, 499999));
    EXPECT_EQ(translator.nextRepeatMicros(), 500000);
    // Two repeats are due by 591743, the first at 500000 and one a period later, and one call
    // delivers both; with the "a" typed at first that makes three.
    EXPECT_TRUE(translator.deliverRepeats(sink, 500000 + 91743));
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"a", "a", "a"}));
    translator.keyUp(KeyQ);
    EXPECT_FALSE(translator.deliverRepeats(sink, 5000000));

    // Cursor keys repeat too: held right walks the launcher.
    translator.keyDown(press(ArrowRight), false, sink, 0);
    // The key down has already typed the arrow's text once; clearing leaves only the repeat to
    // compare.
    sink.keys.clear();
    translator.deliverRepeats(sink, 500000);
    EXPECT_EQ(sink.keys, (std::vector<std::string>{ext(77)}));
    // Losing the focus must end the repeat, as the key up may never come to this window.
    translator.focusLost();
    EXPECT_EQ(translator.nextRepeatMicros(), std::nullopt);
}

}  // namespace

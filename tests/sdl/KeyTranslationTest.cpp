/*
 * Drives the translation of SDL key-downs into the game's key texts at three levels. First
 * translateKeyDown is asked about one key at a time and keeps no state. Then a KeyTranslator gets
 * each key-down followed by the text input SDL would send, and must let just one of the two speak
 * for the key. Last, the same translator is given times by hand, so that a held key repeats
 * without any waiting. What comes out is collected in a Recorder and compared in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/sdl/SdlKeys.h"

namespace {

using machine::sdl::KeyAction;
using machine::sdl::KeyDown;
using machine::sdl::KeyTranslator;
using machine::sdl::translateKeyDown;

// The braces list the characters one by one, so the leading zero byte counts as content and the
// string is two bytes long; built from a C string it would end at that zero and be empty. The cast
// is needed because braces refuse to narrow an int to a char.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }
KeyDown text(std::string keyText) { return {KeyAction::Deliver, std::move(keyText)}; }
// The answer for a key whose meaning the key-down alone can't settle: nothing is delivered until
// the text input arrives.
const KeyDown awaitText{KeyAction::AwaitText, {}};
const KeyDown nothing{KeyAction::Nothing, {}};

// Stands in for the game's side of the input and keeps each key as its own entry, so a test can
// tell one key of two characters from two keys.
struct Recorder : machine::InputSink {
    std::vector<std::string> keys;
    int breaks = 0;
    // Makes a string of its own from the view, because the viewed characters need not outlive the
    // call.
    void keyTyped(std::string_view keyText) override { keys.emplace_back(keyText); }
    void ctrlBreak() override { ++breaks; }
};

TEST(KeyTranslation, KeysGiveTheirPcKeyTexts)
{
    struct Case {
        KeyDown expected;
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        std::uint16_t mod;
    };
    // A const with a constant value, so num | KMOD_LSHIFT in the table is a constant expression
    // too and may stand in braces for a std::uint16_t; a plain variable would be a narrowing error
    // there.
    const std::uint16_t num = KMOD_NUM;
    for (const Case& c : std::vector<Case>{
             {text(ext(77)), SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0},
             {text(ext(75)), SDL_SCANCODE_LEFT, SDLK_LEFT, 0},
             {text(ext(72)), SDL_SCANCODE_UP, SDLK_UP, 0},
             {text(ext(80)), SDL_SCANCODE_DOWN, SDLK_DOWN, 0},
             {text(ext(71)), SDL_SCANCODE_HOME, SDLK_HOME, 0},
             {text(ext(79)), SDL_SCANCODE_END, SDLK_END, 0},
             {text(ext(73)), SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0},
             {text(ext(81)), SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0},
             {text(ext(82)), SDL_SCANCODE_INSERT, SDLK_INSERT, 0},
             {text(ext(83)), SDL_SCANCODE_DELETE, SDLK_DELETE, 0},
             {text(ext(59)), SDL_SCANCODE_F1, SDLK_F1, 0},
             {text(ext(68)), SDL_SCANCODE_F10, SDLK_F10, 0},
             {text(ext(84)), SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT},
             {text(ext(115)), SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL},
             {text("\r"), SDL_SCANCODE_RETURN, SDLK_RETURN, 0},
             {text("\r"), SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0},
             {text("\x1b"), SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0},
             {text("\b"), SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0},
             {text("\t"), SDL_SCANCODE_TAB, SDLK_TAB, 0},
             {text(ext(15)), SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT},
             // Control letters by the layout's letter: Ctrl-A on AZERTY is the key of Q.
             {text("\x10"), SDL_SCANCODE_P, SDLK_p, KMOD_LCTRL},
             {text("\x03"), SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL},
             {text("\x01"), SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL},
             {text("\x1a"), SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT},
             {nothing, SDL_SCANCODE_5, SDLK_5, KMOD_LCTRL},
             // Alt with a letter: code 0 and the letter key's scan code; never the letter.
             {text(ext(20)), SDL_SCANCODE_T, SDLK_t, KMOD_LALT},
             {text(ext(16)), SDL_SCANCODE_Q, SDLK_q, KMOD_LALT},
             {text(ext(120)), SDL_SCANCODE_1, SDLK_1, KMOD_LALT},
             {nothing, SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_LALT},
             // The number row's digits on every layout (AZERTY types "&" there unshifted).
             {text("1"), SDL_SCANCODE_1, SDLK_1, 0},
             {text("1"), SDL_SCANCODE_1, SDLK_AMPERSAND, 0},
             {text("0"), SDL_SCANCODE_0, SDLK_0, 0},
             {awaitText, SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT},   // "!" on QWERTY, "1" on AZERTY
             {awaitText, SDL_SCANCODE_2, SDLK_2, KMOD_RALT},     // AltGr: "~" on AZERTY
             // The keypad: digits with Num Lock, the cursor block without, Shift swaps.
             {text("7"), SDL_SCANCODE_KP_7, SDLK_KP_7, num},
             {text("0"), SDL_SCANCODE_KP_0, SDLK_KP_0, num},
             {text(ext(71)), SDL_SCANCODE_KP_7, SDLK_KP_7, 0},
             {text(ext(77)), SDL_SCANCODE_KP_6, SDLK_KP_6, 0},
             {text(ext(76)), SDL_SCANCODE_KP_5, SDLK_KP_5, 0},
             {text(ext(83)), SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0},
             {text(ext(72)), SDL_SCANCODE_KP_8, SDLK_KP_8, num | KMOD_LSHIFT},
             {awaitText, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, num},
             // Printable keys wait for the layout's text.
             {awaitText, SDL_SCANCODE_A, SDLK_a, 0},
             {awaitText, SDL_SCANCODE_SPACE, SDLK_SPACE, 0},
             {awaitText, SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT},
             // The window's keys and Ctrl-Break.
             {{KeyAction::ToggleFullscreen, {}}, SDL_SCANCODE_F11, SDLK_F11, 0},
             {{KeyAction::ToggleFullscreen, {}}, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT},
             {{KeyAction::ToggleFullscreen, {}}, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT},
             {{KeyAction::CtrlBreak, {}}, SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL},
             {{KeyAction::Pause, {}}, SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0},
             {{KeyAction::Pause, {}}, SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LSHIFT},
             {{KeyAction::Screenshot, {}}, SDL_SCANCODE_F12, SDLK_F12, 0},
             {{KeyAction::Screenshot, {}}, SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL},
             {{KeyAction::Screenshot, {}}, SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT},
         }) {
        // Each row is judged without regard to the rows before it. The scancode's name and the
        // modifiers go into the message because a failure in the loop would otherwise not tell
        // which row it was.
        EXPECT_EQ(translateKeyDown(c.scancode, c.keycode, c.mod), c.expected)
            << SDL_GetScancodeName(c.scancode) << " with modifiers " << c.mod;
    }
}

// Builds a key-down with the fields left out at zero. It carries no time: the translator takes
// that as a separate argument. A true repeat marks the press as one the system generated for a
// held key.
SDL_KeyboardEvent keyEvent(SDL_Scancode scancode, SDL_Keycode keycode, std::uint16_t mod = 0, bool repeat = false)
{
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.state = SDL_PRESSED;
    e.repeat = repeat;
    e.keysym.scancode = scancode;
    e.keysym.sym = keycode;
    e.keysym.mod = mod;
    return e;
}

// Guards against a key arriving twice or not at all. For the unshifted AZERTY digit the key-down
// already delivers "1", so the "&" that follows must be dropped. With Shift the key-down only
// waits, and the "1" of the text input is the one that counts.
TEST(KeyTranslation, TextComesFromTheLayoutExceptWhereTheKeyDownSaidIt)
{
    struct Step {
        SDL_KeyboardEvent down;
        const char* text;  // the text input SDL sends after it, or null
    };
    struct Case {
        const char* what;
        std::vector<std::string> expected;
        std::vector<Step> steps;
    };
    // The text input is UTF-8 while the game gets one byte a key: the two bytes c3 a9 become the
    // single 82, the euro sign has no such byte and gives no key, and "ki" from one key-down is
    // split into two keys. The system's repeat gives nothing, neither by its key-down nor by its
    // text, so two presses of L leave one "l".
    for (const Case& c : std::vector<Case>{
             {"a letter", {"a"}, {{keyEvent(SDL_SCANCODE_A, SDLK_a), "a"}}},
             {"a capital", {"A"}, {{keyEvent(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), "A"}}},
             {"QWERTY shifted digit", {"!"}, {{keyEvent(SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT), "!"}}},
             {"AZERTY unshifted digit", {"1"}, {{keyEvent(SDL_SCANCODE_1, SDLK_AMPERSAND), "&"}}},
             {"AZERTY shifted digit", {"1"}, {{keyEvent(SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_LSHIFT), "1"}}},
             {"Ctrl-C", {"\x03"}, {{keyEvent(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), "c"}}},
             {"Alt-T", {ext(20)}, {{keyEvent(SDL_SCANCODE_T, SDLK_t, KMOD_LALT), "t"}}},
             {"the system's key repeat", {"l"},
              {{keyEvent(SDL_SCANCODE_L, SDLK_l), "l"}, {keyEvent(SDL_SCANCODE_L, SDLK_l, 0, true), "l"}}},
             {"a letter of the PC's code page", {"\x82"}, {{keyEvent(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE), "\xc3\xa9"}}},
             {"a character the PC never had", {}, {{keyEvent(SDL_SCANCODE_E, SDLK_e, KMOD_RALT), "\xe2\x82\xac"}}},
             {"text committed by an input method", {"k", "i"}, {{keyEvent(SDL_SCANCODE_K, SDLK_k), "ki"}}},
             {"a key with no text", {}, {{keyEvent(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), nullptr}}},
         }) {
        // A fresh translator for each case, since it remembers the last key-down and a leftover
        // would decide what happens to the next text.
        KeyTranslator translator;
        Recorder sink;
        for (const Step& step : c.steps) {
            translator.keyDown(step.down, sink, 0);
            // A key such as Shift sends no text input at all, which is different from sending an
            // empty one, so the call is skipped.
            if (step.text)
                translator.textInput(step.text, sink);
        }
        EXPECT_EQ(sink.keys, c.expected) << c.what;
    }
}

// The times are microseconds counted from the key-down at 0. At 499999 nothing is due, at 500000
// the first repeat is, and by 591743 a second one. One late call must deliver both, which with the
// typed key makes three times "a".
TEST(KeyTranslation, HeldKeyRepeatsAsOnThePcWithTheTextTheLayoutGave)
{
    KeyTranslator translator;
    Recorder sink;
    SDL_KeyboardEvent down = keyEvent(SDL_SCANCODE_Q, SDLK_a);  // AZERTY's A
    translator.keyDown(down, sink, 0);
    translator.textInput("a", sink);
    EXPECT_FALSE(translator.deliverRepeats(sink, 499999));
    EXPECT_EQ(translator.nextRepeatMicros(), 500000);
    EXPECT_TRUE(translator.deliverRepeats(sink, 500000 + 91743));
    EXPECT_EQ(sink.keys, (std::vector<std::string>{"a", "a", "a"}));
    // The release is copied from the press so that it names the same key.
    SDL_KeyboardEvent up = down;
    up.type = SDL_KEYUP;
    translator.keyUp(up);
    // Far past the next repeat's time, yet nothing comes, because the release ended the repeating.
    EXPECT_FALSE(translator.deliverRepeats(sink, 5000000));

    // Cursor keys repeat too: held right walks the launcher.
    translator.keyDown(keyEvent(SDL_SCANCODE_RIGHT, SDLK_RIGHT), sink, 0);
    // Drops what the key-down itself and the earlier keys delivered, so that only the repeat is
    // left to compare.
    sink.keys.clear();
    translator.deliverRepeats(sink, 500000);
    EXPECT_EQ(sink.keys, (std::vector<std::string>{ext(77)}));
    // A key let go while another window has the focus sends its key-up elsewhere, so losing the
    // focus must end the repeat, or the key would stay held for good.
    translator.focusLost();
    EXPECT_EQ(translator.nextRepeatMicros(), std::nullopt);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "machine/web/BrowserKeys.h"
#include "machine/window/PcKeys.h"

namespace {

using machine::web::browserKey;
using machine::web::BrowserModifiers;
using machine::window::KeyMeaning;

std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

enum Mod { None = 0, Shift = 1, Ctrl = 2, Alt = 4, Meta = 8 };

BrowserModifiers mods(int m) { return {(m & Shift) != 0, (m & Ctrl) != 0, (m & Alt) != 0, (m & Meta) != 0}; }

// What the game hears of a KeyboardEvent: the PC key text of the key-down,
// or of the layout's text when the key awaits it.
struct Case {
    const char* code;
    const char* key;
    int modifiers;
    std::string heard;  // "" when nothing
    bool prevented;
};

TEST(BrowserKeys, KeyboardEventsBecomePcKeyTextsAndKeepOrPreventTheBrowsersAction)
{
    const Case cases[] = {
        {"KeyP", "p", Ctrl, "\x10", true},        // the options menu, not the print dialog
        {"KeyC", "c", Ctrl, "\x03", true},        // leaves the game, copies nothing
        {"KeyQ", "a", Ctrl, "\x01", true},        // AZERTY: Ctrl-A where the layout has A
        {"KeyP", "P", Ctrl | Shift, "\x10", false},  // Ctrl+Shift shortcuts stay the browser's
        {"Space", " ", None, " ", true},          // fires and never scrolls
        {"ArrowLeft", "ArrowLeft", None, ext(75), true},
        {"ArrowDown", "ArrowDown", None, ext(80), true},
        {"F5", "F5", None, ext(63), true},
        {"F12", "F12", None, "", false},          // the developer tools
        {"Digit7", "\xC3\xA8", None, "7", true},  // AZERTY's number row gives its digit
        {"Numpad5", "5", None, "5", true},        // Num Lock on
        {"Numpad4", "ArrowLeft", None, ext(75), true},  // Num Lock off: the cursor block
        {"KeyJ", "J", Shift, "J", true},          // letters as the layout types them
        {"KeyQ", "@", Ctrl | Alt, "@", true},     // AltGr types its character
        {"Minus", "-", Ctrl, "\x1f", false},      // Ctrl and minus zoom out
        {"ShiftLeft", "Shift", Shift, "", false},
        {"KeyR", "r", Meta, "", false},           // the system key's shortcuts
        {"Quote", "Dead", None, "", false},       // a dead key types nothing yet
        {"", "a", None, "a", true},               // a touch keyboard's key has no code
        {"", "Unidentified", None, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        const auto key = browserKey(c.code, c.key, mods(c.modifiers));
        std::string heard;
        if (key.press) {
            const auto down = machine::window::translateKeyDown(*key.press);
            heard = down.meaning == KeyMeaning::AwaitText ? key.text : down.keyText;
        }
        EXPECT_EQ(c.heard, heard);
        EXPECT_EQ(c.prevented, key.browserActionPrevented);
    }
}

TEST(BrowserKeys, PauseAndCtrlPauseAreThePcsPauseAndCtrlBreak)
{
    auto meaning = [](int m) {
        return machine::window::translateKeyDown(*browserKey("Pause", "Pause", mods(m)).press).meaning;
    };
    EXPECT_EQ(KeyMeaning::Pause, meaning(None));
    EXPECT_EQ(KeyMeaning::CtrlBreak, meaning(Ctrl));
    EXPECT_TRUE(browserKey("Pause", "Cancel", mods(Ctrl)).browserActionPrevented);
}

}  // namespace

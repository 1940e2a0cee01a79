#include "machine/web/BrowserKeys.h"

#include "machine/window/PcKeys.h"

namespace machine::web {

namespace {

using window::PhysicalKey;

// The one code point of a UTF-8 text, or 0 when it has none or more (the
// names of keys that type nothing: "Shift", "Dead", "Unidentified").
char32_t onlyCodePoint(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || utf8.size() != length)
        return 0;
    if (length == 1)
        return lead;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return c;
}

bool isZoomKey(PhysicalKey key)
{
    return key == PhysicalKey::Minus || key == PhysicalKey::Equal || key == PhysicalKey::Digit0 ||
           key == PhysicalKey::NumpadAdd || key == PhysicalKey::NumpadSubtract;
}

bool isNumpadKey(PhysicalKey key)
{
    return key >= PhysicalKey::NumpadDivide && key <= PhysicalKey::NumpadDecimal;
}

}  // namespace

BrowserKey browserKey(std::string_view code, std::string_view key, BrowserModifiers modifiers)
{
    BrowserKey result;
    // The system key's shortcuts (Cmd+R, Cmd+Q) are the system's.
    if (modifiers.meta)
        return result;
    const char32_t typed = onlyCodePoint(key);
    window::KeyPress press;
    press.key = window::physicalKeyNamed(code).value_or(PhysicalKey::Unidentified);
    if (press.key == PhysicalKey::Unidentified && typed == 0)
        return result;
    // AltGr reaches the page as Ctrl and Alt together, with the character it types.
    press.modifiers.altGraph = modifiers.ctrl && modifiers.alt && typed >= 32;
    press.modifiers.ctrl = modifiers.ctrl && !press.modifiers.altGraph;
    press.modifiers.alt = modifiers.alt && !press.modifiers.altGraph;
    press.modifiers.shift = modifiers.shift;
    // The keypad says by its key whether Num Lock is on: "7" or "Home".
    press.modifiers.numLock = isNumpadKey(press.key) && typed != 0;
    // Keypad keys, like the function keys, have no character of the layout.
    if (typed >= 32 && !isNumpadKey(press.key))
        press.layoutCharacter = typed >= U'A' && typed <= U'Z' ? typed - U'A' + U'a' : typed;
    if (typed >= 32)
        result.text = std::string(key);
    result.press = press;

    const window::KeyMeaning meaning = window::translateKeyDown(press).meaning;
    const bool keptByBrowser = meaning == window::KeyMeaning::Screenshot || meaning == window::KeyMeaning::Nothing ||
                               (modifiers.ctrl && modifiers.shift) ||
                               (press.modifiers.ctrl && isZoomKey(press.key));
    result.browserActionPrevented = !keptByBrowser;
    return result;
}

}  // namespace machine::web

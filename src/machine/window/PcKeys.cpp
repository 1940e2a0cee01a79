#include "machine/window/PcKeys.h"

#include <array>
#include <utility>

#include "machine/PcKeyTexts.h"
#include "machine/window/CodePage437.h"

namespace machine::window {

namespace {

using enum PhysicalKey;

// PC scan codes of the keys without a character: plain, with Shift, with
// Ctrl, with Alt (0: none).
struct ExtendedKey {
    PhysicalKey key;
    std::array<int, 4> codes;
};
constexpr std::array<ExtendedKey, 21> extendedKeys = {{
    {F1, {scanCode::f1, 84, 94, 104}},     {F2, {scanCode::f1 + 1, 85, 95, 105}},
    {F3, {scanCode::f1 + 2, 86, 96, 106}}, {F4, {scanCode::f1 + 3, 87, 97, 107}},
    {F5, {scanCode::f1 + 4, 88, 98, 108}}, {F6, {scanCode::f1 + 5, 89, 99, 109}},
    {F7, {scanCode::f1 + 6, 90, 100, 110}}, {F8, {scanCode::f1 + 7, 91, 101, 111}},
    {F9, {scanCode::f1 + 8, 92, 102, 112}}, {F10, {scanCode::f1 + 9, 93, 103, 113}},
    {Home, {scanCode::home, scanCode::home, 119, 151}},
    {ArrowUp, {scanCode::up, scanCode::up, 141, 152}},
    {PageUp, {scanCode::pageUp, scanCode::pageUp, 132, 153}},
    {ArrowLeft, {scanCode::left, scanCode::left, 115, 155}},
    {ArrowRight, {scanCode::right, scanCode::right, 116, 157}},
    {End, {scanCode::end, scanCode::end, 117, 159}},
    {ArrowDown, {scanCode::down, scanCode::down, 145, 160}},
    {PageDown, {scanCode::pageDown, scanCode::pageDown, 118, 161}},
    {Insert, {scanCode::insert, scanCode::insert, 146, 162}},
    {Delete, {scanCode::del, scanCode::del, 147, 163}},
    {Numpad5, {scanCode::keypad5, scanCode::keypad5, 143, 0}},
}};

// With Num Lock off the keypad is the cursor block.
constexpr std::array<std::pair<PhysicalKey, PhysicalKey>, 11> keypadAsCursor = {{
    {Numpad7, Home}, {Numpad8, ArrowUp}, {Numpad9, PageUp}, {Numpad4, ArrowLeft}, {Numpad5, Numpad5},
    {Numpad6, ArrowRight}, {Numpad1, End}, {Numpad2, ArrowDown}, {Numpad3, PageDown}, {Numpad0, Insert},
    {NumpadDecimal, Delete},
}};

// PC scan codes of the letter keys A..Z by their place on the keyboard
// (Alt with a letter gives code 0 and this).
constexpr std::array<int, 26> letterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

int offset(PhysicalKey key, PhysicalKey first) { return static_cast<int>(key) - static_cast<int>(first); }
bool within(PhysicalKey key, PhysicalKey first, PhysicalKey last)
{
    return key >= first && key <= last;
}

// The digit of a number-row or keypad key, or 0 when it is neither.
char digitOf(PhysicalKey key)
{
    if (within(key, Digit1, Digit9))
        return static_cast<char>('1' + offset(key, Digit1));
    if (key == Digit0 || key == Numpad0)
        return '0';
    if (within(key, Numpad1, Numpad9))
        return static_cast<char>('1' + offset(key, Numpad1));
    return 0;
}

bool isKeypadDigitOrPoint(PhysicalKey key) { return within(key, Numpad1, Numpad0) || key == NumpadDecimal; }

const ExtendedKey* findExtended(PhysicalKey key)
{
    for (const ExtendedKey& extendedKey : extendedKeys)
        if (extendedKey.key == key)
            return &extendedKey;
    return nullptr;
}

KeyDown deliver(std::string keyText) { return {KeyMeaning::Deliver, std::move(keyText)}; }

}  // namespace

KeyDown translateKeyDown(const KeyPress& press)
{
    PhysicalKey key = press.key;
    const KeyModifiers& m = press.modifiers;
    const bool anyAlt = m.alt || m.altGraph;
    // AltGr types characters, so only the left Alt makes Alt combinations.
    const bool alt = m.alt && !m.altGraph;

    if ((key == F11 && !m.ctrl && !anyAlt) || ((key == Enter || key == NumpadEnter) && anyAlt))
        return {KeyMeaning::ToggleFullscreen, {}};
    if (key == F12)
        return {KeyMeaning::Screenshot, {}};
    if (key == Pause)
        return {m.ctrl ? KeyMeaning::CtrlBreak : KeyMeaning::Pause, {}};

    // Shift turns the keypad's digits into the cursor block and back, as on the PC.
    if (isKeypadDigitOrPoint(key) && !alt) {
        const bool numbers = m.numLock != m.shift;
        if (numbers && key != NumpadDecimal)
            return m.ctrl ? KeyDown{} : deliver(std::string(1, digitOf(key)));
        if (numbers)
            return {KeyMeaning::AwaitText, {}};  // "." or "," as the layout has it
        for (auto [pad, cursor] : keypadAsCursor)
            if (pad == key)
                key = cursor;
    }
    if (const ExtendedKey* extendedKey = findExtended(key)) {
        const int code = extendedKey->codes[alt ? 3 : m.ctrl ? 2 : m.shift ? 1 : 0];
        return code ? deliver(extendedKeyText(code)) : KeyDown{};
    }

    switch (key) {
    case Enter:
    case NumpadEnter: return deliver(m.ctrl ? "\n" : std::string(keyText::enter));
    case Escape: return deliver(alt ? extendedKeyText(1) : std::string(keyText::escape));
    case Backspace: return deliver(alt ? extendedKeyText(14) : m.ctrl ? "\x7f" : std::string(keyText::backspace));
    case Tab:
        return deliver(alt      ? extendedKeyText(165)
                       : m.ctrl  ? extendedKeyText(148)
                       : m.shift ? extendedKeyText(15)
                                 : std::string(keyText::tab));
    default: break;
    }

    if (alt) {
        if (within(key, KeyA, KeyZ))
            return deliver(extendedKeyText(letterScanCodes[static_cast<std::size_t>(offset(key, KeyA))]));
        if (within(key, Digit1, Digit0))
            return deliver(extendedKeyText(120 + offset(key, Digit1)));
        if (key == Minus)
            return deliver(extendedKeyText(130));
        if (key == Equal)
            return deliver(extendedKeyText(131));
        return {};
    }
    const char32_t c = press.layoutCharacter;
    if (m.ctrl && !m.altGraph) {
        // The letter as the layout places it: Ctrl-A is where the layout has A.
        if (c >= U'a' && c <= U'z')
            return deliver(std::string(1, static_cast<char>(c - U'a' + 1)));
        switch (c) {
        case U'[': return deliver(std::string(keyText::escape));
        case U'\\': return deliver("\x1c");
        case U']': return deliver("\x1d");
        case U'6': return deliver("\x1e");
        case U'-': return deliver("\x1f");
        default: return {};
        }
    }
    // The number row gives its digits on every layout, also where it types
    // other characters unshifted (AZERTY); shifted, the layout decides.
    if (within(key, Digit1, Digit0) && !m.shift && !m.altGraph)
        return deliver(std::string(1, digitOf(key)));
    // Keys that type nothing on any layout (modifiers, Print Screen);
    // the keypad's operators type their sign.
    if (c == 0 && !within(key, NumpadDivide, NumpadAdd))
        return {};
    return {KeyMeaning::AwaitText, {}};
}

bool isModifierKey(PhysicalKey key)
{
    return within(key, ControlLeft, MetaRight) || key == CapsLock || key == NumLock;
}

KeyMeaning KeyTranslator::keyDown(const KeyPress& press, bool systemRepeat, InputSink& sink, std::int64_t nowMicros)
{
    // The system's own key repeat is replaced by the PC's, text included.
    if (systemRepeat) {
        textCounts_ = false;
        return KeyMeaning::Nothing;
    }
    const int key = static_cast<int>(press.key);
    KeyDown down = translateKeyDown(press);
    textCounts_ = down.meaning == KeyMeaning::AwaitText;
    awaitingText_.reset();
    switch (down.meaning) {
    case KeyMeaning::Deliver:
        sink.keyTyped(down.keyText);
        typematic_.press(key, down.keyText, nowMicros);
        break;
    case KeyMeaning::AwaitText:
        awaitingText_ = press.key;
        typematic_.press(key, {}, nowMicros);
        break;
    default: typematic_.press(key, {}, nowMicros); break;
    }
    return down.meaning;
}

void KeyTranslator::keyUp(PhysicalKey key) { typematic_.release(static_cast<int>(key)); }

std::optional<char> KeyTranslator::pcCharacter(std::string_view utf8Character)
{
    if (utf8Character.size() == 1) {
        const char c = utf8Character[0];
        return c >= 32 && c < 127 ? std::optional<char>(c) : std::nullopt;
    }
    // A whole sequence of 2 to 4 bytes; one longer than its character needs is none.
    char32_t character = static_cast<unsigned char>(utf8Character[0]) & (0x7F >> utf8Character.size());
    for (std::size_t i = 1; i < utf8Character.size(); ++i)
        character = character << 6 | (static_cast<unsigned char>(utf8Character[i]) & 0x3F);
    constexpr std::array<char32_t, 5> leastOfLength = {0, 0, 0x80, 0x800, 0x10000};
    if (utf8Character.size() >= leastOfLength.size() || character < leastOfLength[utf8Character.size()])
        return std::nullopt;
    return codePage437Byte(character);
}

bool KeyTranslator::textInput(std::string_view utf8, InputSink& sink)
{
    if (!textCounts_) {
        textCounts_ = true;  // only the text of that one key is dropped
        return false;
    }
    bool any = false;
    std::string last;
    std::size_t i = 0;
    while (i < utf8.size()) {
        // One UTF-8 sequence; malformed bytes are skipped.
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (lead >= 0x80 && lead < 0xC0) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < i + length && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            ++end;
        const std::string_view character = utf8.substr(i, end - i);
        i = end;
        if (character.size() != length)
            continue;
        if (auto c = pcCharacter(character)) {
            last = std::string(1, *c);
            sink.keyTyped(last);
            any = true;
        }
    }
    if (awaitingText_ && any)
        typematic_.setKeyText(static_cast<int>(*awaitingText_), last);
    awaitingText_.reset();
    return any;
}

bool KeyTranslator::deliverRepeats(InputSink& sink, std::int64_t nowMicros)
{
    const int count = typematic_.takeDue(nowMicros);
    for (int i = 0; i < count; ++i)
        sink.keyTyped(typematic_.keyText());
    return count > 0;
}

}  // namespace machine::window
